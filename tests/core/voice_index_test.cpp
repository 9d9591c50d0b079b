#include "core/content/voice_index.h"

#include <gtest/gtest.h>

#include <optional>

using quorvel::ClipRange;
using quorvel::FindVoiceClip;
using quorvel::SpokenSyllables;
using quorvel::TakeSyllable;

namespace {

const QStringList kIndex{
    "a1,0",
    "hao,100",
    "hao3,250",
    "ao3,400",  // the tail of "hao3": must be found only by its own key
    ",500",     // the line an empty syllable (two blanks in a row) matches
    "zhong1,600",
    "zhong1,700",  // a second line with the same key is never reached
    "broken,7x0",
    "back,900",
    "ahead,50",
    "end,1000",  // closing line
};

struct LookupCase {
    const char* syllable;
    std::optional<ClipRange> expected;
};

TEST(VoiceIndex, KeyMatchesOnlyAtLineStartWithItsComma)
{
    const LookupCase cases[] = {
        {"a1", ClipRange{0, 100}},
        {"hao", ClipRange{100, 250}},   // not the line of "hao3"
        {"hao3", ClipRange{250, 400}},
        {"ao3", ClipRange{400, 500}},   // not inside "hao3,250"
        {"", ClipRange{500, 600}},
        {"zhong1", ClipRange{600, 700}},  // the first of two lines
        {"a", std::nullopt},              // "a1," does not begin with "a,"
        {"Hao", std::nullopt},            // spelled differently
        {"xyz", std::nullopt},
        {"broken", std::nullopt},  // its offset is not a number
        {"back", std::nullopt},    // its end lies before its start
        {"ahead", ClipRange{50, 1000}},
        {"end", std::nullopt},     // no line after it: the end is unknown
        {"250", std::nullopt},     // an offset is not a key
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.syllable);
        EXPECT_EQ(FindVoiceClip(kIndex, QString::fromUtf8(c.syllable)), c.expected);
    }
}

TEST(VoiceIndex, ClipSizeIsTheDistanceToTheNextLine)
{
    const auto clip = FindVoiceClip({"ni3,1200", "hao3,2500", "end,3226179"}, "ni3");
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->start, 1200);
    EXPECT_EQ(clip->Size(), 1300);
    EXPECT_FALSE(FindVoiceClip({}, "ni3").has_value());
}

TEST(VoiceIndex, BrokenOffsetsAreRejected)
{
    const char* badOffsets[] = {"", "-5", "+5", " 5", "5 ", "5;", "0x10", "1234567890123456"};
    for (const char* offset : badOffsets) {
        SCOPED_TRACE(offset);
        EXPECT_FALSE(FindVoiceClip({QStringLiteral("ni3,") + offset, "end,9"}, "ni3").has_value());
        EXPECT_FALSE(FindVoiceClip({"ni3,0", QStringLiteral("end,") + offset}, "ni3").has_value());
    }
    // The number runs from the first comma of each line to its end.
    EXPECT_FALSE(FindVoiceClip({"ni3,0", "end"}, "ni3").has_value());
    EXPECT_EQ(FindVoiceClip({"ni3,0", "x,9"}, "ni3"), (ClipRange{0, 9}));
}

TEST(VoiceIndex, TextSplitsAtSingleBlanks)
{
    struct Case {
        const char* text;
        QStringList syllables;
    };
    const Case cases[] = {
        {"", {}},
        {"ni3", {"ni3"}},
        {"ni3 hao3", {"ni3", "hao3"}},
        {"ni3 hao3 ", {"ni3", "hao3"}},  // the trailing blank adds no syllable
        {"ni3  hao3", {"ni3", "", "hao3"}},
        {" ni3", {"", "ni3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SpokenSyllables(QString::fromUtf8(c.text)), c.syllables);
    }
}

TEST(VoiceIndex, TakeSyllableTellsWhetherABlankFollowed)
{
    QString pending = "ni3 hao3 ";
    auto taken = TakeSyllable(pending);
    EXPECT_EQ(taken.syllable, "ni3");
    EXPECT_FALSE(taken.last);
    EXPECT_EQ(pending, "hao3 ");
    taken = TakeSyllable(pending);
    EXPECT_EQ(taken.syllable, "hao3");
    EXPECT_FALSE(taken.last);  // a blank followed: the pause still comes
    EXPECT_TRUE(pending.isEmpty());

    pending = "ma";
    taken = TakeSyllable(pending);
    EXPECT_EQ(taken.syllable, "ma");
    EXPECT_TRUE(taken.last);
    EXPECT_TRUE(pending.isEmpty());
}

TEST(VoiceIndex, TraditionalSpeaksSlotPinyinNotTheFaceHint)
{
    // With "Traditional" the face hint holds the character itself, which has no clip.
    EXPECT_EQ(quorvel::SlotPronunciation(true, "zhong1 guo2", QString::fromUtf8("中")), "zhong1 guo2");
    EXPECT_EQ(quorvel::SlotPronunciation(false, "", "zhong1 guo2"), "zhong1 guo2");
}

}  // namespace
