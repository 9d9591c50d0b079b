#pragma once
// `--inspect-record [FILE]`: the record as JSON, for players who want to look into their progress
// or back it up knowingly. Reading only: the file is never written, deleted or renamed.
#include "core/record/record_file.h"

#include <QByteArray>
#include <QString>
#include <QTextStream>

namespace quorvel {

// Per level its collected characters, done flag and 30 daily entries (count and local ISO 8601
// date-time; unused entries null), the rounds and fulfilments counters, the seven settings by
// caption, the chosen level and the best time, or null for each of the last two when there is
// none. False with a one-line `reason` for a corrupt record.
bool RecordJson(const QByteArray& file, const LevelLengths& levelLengths, QString& json, QString& reason);

// Prints the JSON on `out` and returns 0; for a missing, unreadable or corrupt file prints one
// line on `err` and returns 1. Unknown level lengths (0) leave "done" to the flag in the file.
int InspectRecord(const QString& path, const LevelLengths& levelLengths, QTextStream& out, QTextStream& err);

}  // namespace quorvel
