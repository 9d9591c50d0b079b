#pragma once
// The learner's progress as the game holds it in memory; the record file stores exactly this.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace quorvel {

// One day of play of one level: 16 bytes in the record file (count, 4 bytes of padding, OLE date).
struct DayRecord {
    std::int32_t count = 0;
    std::int32_t padding = 0;  // kept as read: the padding is part of the file format
    double date = 0.0;         // days since 1899-12-30, local time; 0 = never used
};
static_assert(sizeof(DayRecord) == 16);

inline constexpr int kLevelCount = 6;
inline constexpr int kDaysKept = 30;
using LevelDays = std::array<DayRecord, kDaysKept>;  // entry 0 oldest, entry 29 newest
using DayStatsBlock = std::array<LevelDays, kLevelCount>;

inline constexpr int kSettingCount = 7;  // "Pinyin", "Meaning", "Voice", "Font Kaiti", "SimHei", "SimCursive", "Traditional"

struct RecordState {
    QStringList LearnedChars{QString(), QString(), QString(), QString(), QString(), QString()};
    DayStatsBlock DayStats{};
    std::int32_t Rounds = 0;        // games started
    std::int32_t Fulfilments = 0;   // boards cleared
    std::array<bool, kLevelCount> LevelDone{};
    std::array<bool, kSettingCount> Settings{false, false, true, true, false, false, false};
    std::array<bool, kLevelCount> LevelChecked{true, false, false, false, false, false};
    QString BestTimeText = QStringLiteral("Highst");  // the resource default counts as no best time
};

}  // namespace quorvel
