/*
 * Stores the review schedule as UTF-8 text beside the record. The file holds a header line and
 * then one tab-separated line per character: the character, its last collection time as an ISO
 * date in UTC, the times collected, the step and the last seconds. Writing sorts the characters
 * and saves through the record's save routine. Reading checks existence, size, encoding, the
 * header and every line. A single bad line makes the whole reading Damaged with an empty schedule.
 * DamagedReviewMessage then words what the player is told.
 */
#include "core/learn/review_file.h"

#include "core/record/record_storage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <vector>

namespace quorvel {

namespace {
const QByteArray kHeader = QByteArrayLiteral("Quorvel review 1");
// Far above the 2632 lines the six levels can fill; a larger file is no review file.
constexpr qint64 kLargestFile = 1 << 20;
}  // namespace

QString ReviewFilePath(const QString& recordPath)
{
    return QFileInfo(recordPath).absoluteDir().filePath(QStringLiteral("Review.txt"));
}

QByteArray ReviewFileBytes(const ReviewSchedule& schedule)
{
    std::vector<QChar> order;
    for (auto it = schedule.entries().constBegin(); it != schedule.entries().constEnd(); ++it)
        order.push_back(it.key());
    // Sorting by code unit gives the lines a fixed order, whatever order the schedule's container
    // iterates in.
    std::sort(order.begin(), order.end(), [](QChar a, QChar b) { return a.unicode() < b.unicode(); });
    QString text = QString::fromLatin1(kHeader) + u'\n';
    for (QChar c : order) {
        const ReviewEntry e = schedule.Entry(c);
        // The seconds keep one decimal, so 12.34 is written as 12.3.
        text += QStringLiteral("%1\t%2\t%3\t%4\t%5\n")
                    .arg(c)
                    .arg(e.lastCollected.toUTC().toString(Qt::ISODate))
                    .arg(e.timesCollected)
                    .arg(e.step)
                    .arg(e.lastSeconds, 0, 'f', 1);
    }
    return text.toUtf8();
}

ReviewReading ParseReviewFile(const QByteArray& bytes)
{
    ReviewReading out;
    // Resets the schedule, so entries read before the bad line are dropped rather than half kept.
    auto damaged = [&out](const QString& problem) {
        out.status = ReviewReading::Damaged;
        out.schedule = ReviewSchedule();
        out.problem = problem;
        return out;
    };
    // A file holding only whitespace reads as an empty schedule with status Read.
    if (bytes.trimmed().isEmpty()) {
        out.status = ReviewReading::Read;  // a file made but never filled: nothing is due yet
        return out;
    }
    const QString text = QString::fromUtf8(bytes);
    // Decoding replaces invalid byte sequences, so invalid input fails to re-encode to the same
    // bytes.
    if (text.toUtf8() != bytes)
        return damaged(QStringLiteral("it is not UTF-8 text"));
    QStringList lines = text.split(u'\n');
    // The header, like each line below, is compared after trimming, so CRLF line ends still read.
    if (lines.isEmpty() || lines.front().trimmed().toLatin1() != kHeader)
        return damaged(QStringLiteral("its first line is not \"%1\"").arg(QString::fromLatin1(kHeader)));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty())
            continue;
        const QStringList f = line.split(u'\t');
        bool timesOk = false, stepOk = false, secondsOk = false;
        ReviewEntry entry;
        if (f.size() == 5) {
            entry.lastCollected = QDateTime::fromString(f.at(1), Qt::ISODate);
            entry.timesCollected = f.at(2).toInt(&timesOk);
            entry.step = f.at(3).toInt(&stepOk);
            entry.lastSeconds = f.at(4).toDouble(&secondsOk);
        }
        // A key must be exactly one UTF-16 code unit. Times collected must be positive, and the
        // step must index kReviewStepDays.
        const bool fits = f.size() == 5 && f.at(0).size() == 1 && entry.lastCollected.isValid() && timesOk &&
                          entry.timesCollected > 0 && stepOk && entry.step >= 0 &&
                          entry.step < static_cast<std::int32_t>(kReviewStepDays.size()) && secondsOk &&
                          entry.lastSeconds >= 0;
        if (!fits)
            return damaged(QStringLiteral("line %1 cannot be read").arg(i + 1));
        // The time is kept in UTC whatever offset the text carried.
        entry.lastCollected = entry.lastCollected.toUTC();
        out.schedule.SetEntry(f.at(0).at(0), entry);
    }
    out.status = ReviewReading::Read;
    return out;
}

ReviewReading ReadReviewFile(const QString& path)
{
    const QFileInfo info(path);
    // A missing file is not damaged: it returns the default reading.
    if (!info.exists())
        return {};
    ReviewReading out;
    out.status = ReviewReading::Damaged;
    // The size is checked before anything is read, so an oversized file is never loaded.
    if (!info.isFile() || info.size() > kLargestFile) {
        out.problem = QStringLiteral("it is no regular file of a possible size");
        return out;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.problem = file.errorString();
        return out;
    }
    return ParseReviewFile(file.readAll());
}

QString WriteReviewFile(const QString& path, const ReviewSchedule& schedule)
{
    const SaveResult saved = SaveRecordBytes(path, ReviewFileBytes(schedule));
    // An empty string means the file was saved. Otherwise the result is the save's error text, or
    // its message when that text is empty.
    return saved.outcome == SaveResult::Saved ? QString() : (saved.error.isEmpty() ? saved.message() : saved.error);
}

QString DamagedReviewMessage(const QString& path, const QString& problem, const QString& aside,
                             const QString& moveError)
{
    const QString start = QStringLiteral("The review file %1 cannot be read (%2). ").arg(QDir::toNativeSeparators(path), problem);
    // An empty aside path means the file could not be moved, and moveError says why.
    if (aside.isEmpty())
        return start + QStringLiteral("It could not be moved aside (%1), so it stays as it is and this game's review "
                                      "schedule will not be saved; your record is not affected.")
                           .arg(moveError);
    return start + QStringLiteral("It was kept as %1, and the review schedule starts anew; your record is not affected.")
                       .arg(QDir::toNativeSeparators(aside));
}

}  // namespace quorvel
