#pragma once
// The byte layout of "Record.qvl". All integers little-endian; L is the text section's length.
//   0         L     LearnedChars, UTF-16 LE with byte-order mark, CR LF after each of six lines
//   L         2880  DayStats (6 levels x 30 entries x 16 bytes, padding included)
//   L+2880    4     rounds counter          L+2884  4  fulfilments counter
//   L+2888    6     LevelDone               L+2894  7  setting check states
//   L+2901    6     level choice            L+2907  40 best time (only when one exists)
//   size-4    4     L, the only part not scrambled
#include "core/record/record_state.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace quorvel {

// The key stream XORed over everything but the length field: the key starts at kRecordScrambleStart
// and grows by kRecordScrambleStep (mod 256) from byte to byte. Applying it twice restores the bytes.
inline constexpr std::uint8_t kRecordScrambleStart = 0x5C;
inline constexpr std::uint8_t kRecordScrambleStep = 0x2B;
void RecordScramble(char* data, qsizetype size);

inline constexpr qsizetype kDayStatsBytes = 2880;
inline constexpr qsizetype kRecordFixedBytes = 2911;   // a file is L + 2911 bytes without best time
inline constexpr qsizetype kBestTimeChars = 20;
inline constexpr std::int32_t kMaxRounds = 99999;
inline constexpr std::int32_t kMaxLearnedCount = 2650;

// Characters per level in the data container; a level is complete when its LearnedChars line is
// as long as this. A length of 0 (level unknown) never makes a level complete.
using LevelLengths = std::array<int, kLevelCount>;
LevelLengths LevelLengthsOf(const QStringList& levelChars);
bool IsLevelComplete(const RecordState& record, int level, const LevelLengths& levelLengths);

// The outcome of reading: ok, or corrupt with a one-line reason.
struct RecordCheck {
    bool ok = true;
    QString reason;
    static RecordCheck Good() { return {}; }
    static RecordCheck Corrupt(const QString& why) { return {false, why}; }
};

// The unscrambled record kept between the two reading steps of start-up.
struct OpenRecord {
    QByteArray bytes;        // the whole file, body unscrambled
    qsizetype position = 0;  // the next byte to read
    bool isOpen() const { return !bytes.isEmpty(); }
};

// The file's bytes for `record`: LevelDone is written as 1 also for a level found complete, and
// the best time only when BestTimeText is longer than 9 characters.
QByteArray SerialiseRecord(const RecordState& record, const LevelLengths& levelLengths);

// Start-up, first step: LearnedChars, DayStats, both counters and LevelDone. The file must be no
// larger than any record (MaxRecordBytes, MaxRecordCharacters) and hold every fixed field, six
// text lines, a rounds counter in 0..99999 and learned counts of at most 2650 in entries 0 and 29
// of HSK1. On success `open` holds the record positioned after LevelDone.
// When corrupt, `record` holds the defaults of a first start and `open` is released.
RecordCheck ReadRecordFront(const QByteArray& file, const LevelLengths& levelLengths,
                            RecordState& record, OpenRecord& open);

// Start-up, second step: the setting and level check states (the last checked level wins) and,
// when exactly 44 bytes remain, the best time. Releases `open`. Returns whether a best time was read.
bool ReadRecordSettings(OpenRecord& open, RecordState& record);

}  // namespace quorvel
