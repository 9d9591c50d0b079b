/*
 * Converts between the player's settings and the flag arrays of the record state, in both
 * directions.
 */
#include "core/game/settings.h"

#include <algorithm>

namespace quorvel {

namespace {
// The record's setting flags in caption order: "Pinyin", "Meaning", "Voice", then the face boxes.
constexpr int kPinyinFlag = 0;
constexpr int kMeaningFlag = 1;
constexpr int kVoiceFlag = 2;
constexpr int kFirstFaceFlag = 3;
constexpr FaceStyle kFaces[] = {FaceStyle::Kaiti, FaceStyle::SimHei, FaceStyle::SimCursive, FaceStyle::Traditional};
}  // namespace

Settings Settings::FromRecord(const RecordState& record)
{
    Settings settings;
    settings.pinyin = record.Settings[kPinyinFlag];
    settings.meaning = record.Settings[kMeaningFlag];
    settings.voice = record.Settings[kVoiceFlag];
    settings.face = FaceStyle::Kaiti;
    // When several face boxes are set, the last of them wins; with none set, the face stays Kaiti.
    for (int i = 0; i < 4; ++i)
        if (record.Settings[kFirstFaceFlag + i])
            settings.face = kFaces[i];
    settings.level = 0;
    // Likewise the highest checked level wins, and level 0 is taken when none is checked.
    for (int level = 0; level < kLevelCount; ++level)
        if (record.LevelChecked[level])
            settings.level = level;
    return settings;
}

void Settings::StoreIn(RecordState& record) const
{
    record.Settings[kPinyinFlag] = pinyin;
    record.Settings[kMeaningFlag] = meaning;
    record.Settings[kVoiceFlag] = voice;
    for (int i = 0; i < 4; ++i)
        record.Settings[kFirstFaceFlag + i] = kFaces[i] == face;
    // Clamped so that exactly one level box is checked even for an out-of-range level; a negative
    // level checks level 0.
    const std::int32_t checked = std::clamp<std::int32_t>(level, 0, kLevelCount - 1);
    for (int i = 0; i < kLevelCount; ++i)
        record.LevelChecked[i] = i == checked;
}

}  // namespace quorvel
