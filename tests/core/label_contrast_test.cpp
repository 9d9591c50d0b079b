// The labels over the board stay readable on every background: their text meets its outline.
#include "core/board/background_table.h"
#include "core/board/label_contrast.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

struct RatioCase {
    std::uint32_t first;
    std::uint32_t second;
    double ratio;
};

TEST(LabelContrast, RatiosFollowTheLuminanceRule)
{
    const RatioCase cases[] = {
        {kColourBlack, kColourWhite, 21.0},
        {kColourWhite, kColourBlack, 21.0},
        {kColourGreen, kColourGreen, 1.0},
        {ColourValue(119, 119, 119), kColourWhite, 4.48},    // the grey just too light for text on white
        {kColourMediumSeaGreen, ColourValue(255, 248, 220), 2.50},  // sea green on cornsilk
        {ColourValue(255, 0, 0), kColourBlack, 5.25},
        {ColourValue(0, 0, 255), kColourWhite, 8.59},
    };
    for (const RatioCase& c : cases)
        EXPECT_NEAR(ContrastRatio(c.first, c.second), c.ratio, 0.01) << std::hex << c.first << " on " << c.second;
}

TEST(LabelContrast, OutlineIsTheFartherOfBlackAndWhite)
{
    EXPECT_EQ(OutlineColourFor(kColourWhite), kColourBlack);
    EXPECT_EQ(OutlineColourFor(ColourValue(255, 255, 0)), kColourBlack);  // yellow
    EXPECT_EQ(OutlineColourFor(kColourBlack), kColourWhite);
    EXPECT_EQ(OutlineColourFor(ColourValue(0, 0, 128)), kColourWhite);  // navy
    EXPECT_EQ(OutlineColourFor(kColourMediumSeaGreen), kColourBlack);
}

TEST(LabelContrast, EveryBackgroundsLabelsReachFourAndAHalfToOneAgainstTheirOutline)
{
    for (int number = 0; number < kBackgroundCount; ++number) {
        const std::uint32_t label = BackgroundRowFor(number).labelColour;
        EXPECT_GE(ContrastRatio(label, OutlineColourFor(label)), 4.5) << "background " << number;
    }
}

TEST(LabelContrast, EveryColourHasAnOutlineOfAtLeastFourAndAHalfToOne)
{
    // Black and white are the extremes, so a coarse walk over the colour cube finds the worst case.
    double worst = 21.0;
    for (std::uint32_t red = 0; red < 256; red += 5)
        for (std::uint32_t green = 0; green < 256; green += 5)
            for (std::uint32_t blue = 0; blue < 256; blue += 5) {
                const std::uint32_t colour = ColourValue(red, green, blue);
                worst = std::min(worst, ContrastRatio(colour, OutlineColourFor(colour)));
            }
    EXPECT_GE(worst, 4.5);
    EXPECT_LT(worst, 4.7) << "the walk should pass near the middle grey, where both outlines are weakest";
}

}  // namespace
}  // namespace quorvel
