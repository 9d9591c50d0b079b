#pragma once
// The review schedule's own file beside the record ("Review.txt"): one line per character
// collected, replaced whole like the record. The record never depends on it: a missing or damaged
// review file costs only the schedule.
#include "core/learn/review_schedule.h"

#include <QByteArray>
#include <QString>

namespace quorvel {

QString ReviewFilePath(const QString& recordPath);  // "Review.txt" in the record's folder

struct ReviewReading {
    enum Status { Missing, Read, Damaged };
    Status status = Missing;
    ReviewSchedule schedule;  // empty unless Read
    QString problem;          // what was wrong, when Damaged
};

QByteArray ReviewFileBytes(const ReviewSchedule& schedule);
// Any line that is not what ReviewFileBytes writes makes the whole file damaged: a schedule read
// half would bring back the wrong characters. An empty file is an empty schedule.
ReviewReading ParseReviewFile(const QByteArray& bytes);
ReviewReading ReadReviewFile(const QString& path);
// Written to a new file and renamed over `path`. Empty on success, else the reason.
QString WriteReviewFile(const QString& path, const ReviewSchedule& schedule);

// What the player is told, once, when the review file could not be read: where the damaged file
// was kept (`aside`), or why it could not be moved (`moveError`, then it is left untouched).
QString DamagedReviewMessage(const QString& path, const QString& problem, const QString& aside,
                             const QString& moveError);

}  // namespace quorvel
