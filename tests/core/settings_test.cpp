// The settings panel's value and the seven setting flags and six level flags the record keeps.
#include "core/game/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace quorvel {

// Gives GoogleTest a readable form of Settings for failure messages and SCOPED_TRACE. It sits in
// the namespace of Settings so that argument-dependent lookup finds it. The face is cast to int so
// the enum prints as a number.
void PrintTo(const Settings& s, std::ostream* out)
{
    *out << "{pinyin " << s.pinyin << ", meaning " << s.meaning << ", voice " << s.voice << ", face "
         << int(s.face) << ", level " << s.level << "}";
}

namespace {

using Flags = std::array<bool, kSettingCount>;
using Levels = std::array<bool, kLevelCount>;

// Builds a record that holds only the given setting and level flags, with everything else left at
// its defaults.
RecordState WithFlags(const Flags& flags, const Levels& levels)
{
    RecordState record;
    record.Settings = flags;
    record.LevelChecked = levels;
    return record;
}

// A default RecordState must read back as a default Settings, so the first start's values agree in
// both types.
TEST(SettingsTest, AFirstStartHasVoiceKaitiAndHsk1)
{
    const Settings fromDefaults = Settings::FromRecord(RecordState{});
    EXPECT_EQ(fromDefaults, Settings{});
    EXPECT_FALSE(fromDefaults.pinyin);
    EXPECT_FALSE(fromDefaults.meaning);
    EXPECT_TRUE(fromDefaults.voice);
    EXPECT_EQ(fromDefaults.face, FaceStyle::Kaiti);
    EXPECT_EQ(fromDefaults.level, 0);
    EXPECT_FALSE(fromDefaults.traditional());
}

TEST(SettingsTest, FromRecordReadsTheFlags)
{
    struct Case {
        const char* what;
        Flags flags;
        Levels levels;
        Settings expected;
    };
    // The cases show the flag order: pinyin, meaning, voice, then the face boxes Kaiti, SimHei,
    // SimCursive and Traditional. The level is the index of its checked box. With no face box the
    // face is Kaiti, and with no level box the level is 0.
    const Case cases[] = {
        {"pinyin and meaning, no voice, SimHei, HSK3",
         {true, true, false, false, true, false, false},
         {false, false, true, false, false, false},
         {true, true, false, FaceStyle::SimHei, 2}},
        {"SimCursive, HSK6", {false, false, true, false, false, true, false}, {false, false, false, false, false, true},
         {false, false, true, FaceStyle::SimCursive, 5}},
        {"Traditional", {false, false, false, false, false, false, true}, {true, false, false, false, false, false},
         {false, false, false, FaceStyle::Traditional, 0}},
        // Several face boxes: the last decided the face font.
        {"Kaiti and Traditional", {false, false, true, true, false, false, true}, {true, false, false, false, false, false},
         {false, false, true, FaceStyle::Traditional, 0}},
        {"no face box", {true, false, false, false, false, false, false}, {false, true, false, false, false, false},
         {true, false, false, FaceStyle::Kaiti, 1}},
        // The level buttons are one radio group: the last one set stays checked.
        {"HSK2 and HSK5", {false, false, true, true, false, false, false}, {false, true, false, false, true, false},
         {false, false, true, FaceStyle::Kaiti, 4}},
        {"no level", {false, false, true, true, false, false, false}, {false, false, false, false, false, false},
         {false, false, true, FaceStyle::Kaiti, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Settings::FromRecord(WithFlags(c.flags, c.levels)), c.expected);
    }
}

TEST(SettingsTest, StoreInSetsOneFaceAndOneLevelAndReadsBackTheSame)
{
    // Every face, level and help combination is tried, 4 x 6 x 8 = 192 in all. Help bits 1, 2 and
    // 4 are pinyin, meaning and voice.
    for (const FaceStyle face : {FaceStyle::Kaiti, FaceStyle::SimHei, FaceStyle::SimCursive, FaceStyle::Traditional})
        for (int level = 0; level < kLevelCount; ++level)
            for (int help = 0; help < 8; ++help) {
                const Settings settings{bool(help & 1), bool(help & 2), bool(help & 4), face, level};
                SCOPED_TRACE(testing::PrintToString(settings));
                // Whatever the record held before is replaced.
                RecordState record =
                    WithFlags({true, true, true, true, true, true, true}, {true, true, true, true, true, true});
                // The record starts with every flag set, so StoreIn has to clear the other face
                // boxes and levels, not just set its own.
                settings.StoreIn(record);
                EXPECT_EQ(record.Settings[0], settings.pinyin);
                EXPECT_EQ(record.Settings[1], settings.meaning);
                EXPECT_EQ(record.Settings[2], settings.voice);
                // Exactly one of the four face boxes, at indices 3 to 6, is set after storing.
                EXPECT_EQ(std::count(record.Settings.begin() + 3, record.Settings.end(), true), 1);
                EXPECT_EQ(record.Settings[6], face == FaceStyle::Traditional);
                EXPECT_EQ(std::count(record.LevelChecked.begin(), record.LevelChecked.end(), true), 1);
                EXPECT_TRUE(record.LevelChecked[level]);
                // Storing and then reading back must give the same settings.
                EXPECT_EQ(Settings::FromRecord(record), settings);
            }
}

TEST(SettingsTest, StoreInKeepsALevelOutsideTheButtonsOnAButton)
{
    // A level below the buttons lands on the first (0), and one above them lands on the last (5).
    for (const auto& [level, stored] : {std::pair{-3, 0}, std::pair{6, 5}, std::pair{1000, 5}}) {
        Settings settings;
        settings.level = level;
        RecordState record;
        settings.StoreIn(record);
        EXPECT_EQ(Settings::FromRecord(record).level, stored) << level;
    }
}

}  // namespace
}  // namespace quorvel
