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

// The gradient lines behind the header: the top `rows` lines of a board `boardHeight` high.
std::vector<std::uint32_t> HeaderBand(const BackgroundRow& row, std::int32_t boardHeight, std::int32_t rows)
{
    std::vector<std::uint32_t> band;
    for (std::int32_t i = 0; i < rows; ++i)
        band.push_back(GradientLineColour(row.topColour, row.bottomColour, boardHeight, i));
    return band;
}

// The glyphs meet the background itself, not only their thin outline: the table's colours did not
// (plum on the blue gradient 1.9:1, green on the lime one 3.8:1).
TEST(LabelContrast, EveryGradientsHeaderReadsOnTheBackgroundBehindIt)
{
    for (int number = 0; number < kBackgroundCount; ++number) {
        const BackgroundRow& row = BackgroundRowFor(number);
        if (row.painting != BackgroundPainting::Gradient)
            continue;
        for (const std::int32_t height : {500, 700, 1000}) {
            SCOPED_TRACE(testing::Message() << "background " << number << ", board " << height << " high");
            const std::vector<std::uint32_t> band = HeaderBand(row, height, 60);
            const std::uint32_t label = ReadableLabelColour(row.labelColour, band);
            EXPECT_GE(WorstContrast(label, band), 4.5);
            EXPECT_GE(ContrastRatio(label, OutlineColourFor(label)), 4.5);
        }
    }
    EXPECT_LT(WorstContrast(kColourPlum, HeaderBand(BackgroundRowFor(3), 700, 60)), 4.5) << "the table alone fails";
}

TEST(LabelContrast, AReadableColourStaysAndAnUnreadableOneMovesJustFarEnough)
{
    const std::uint32_t navy = ColourValue(0, 0, 128);
    // Readable already: unchanged.
    EXPECT_EQ(ReadableLabelColour(kColourPlum, {kColourBlack, navy}), kColourPlum);
    // Plum on a light ground darkens; green on black lightens; both just reach the target.
    const struct {
        std::uint32_t design;
        std::vector<std::uint32_t> behind;
        bool darker;
    } cases[] = {
        {kColourPlum, {ColourValue(110, 135, 239), ColourValue(100, 120, 230)}, true},
        {kColourGreen, {ColourValue(124, 252, 0)}, true},
        {kColourGreen, {kColourBlack, ColourValue(20, 20, 20)}, false},
        {kColourMediumSeaGreen, {kColourWhite, ColourValue(250, 240, 230)}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.design);
        const std::uint32_t made = ReadableLabelColour(c.design, c.behind);
        EXPECT_GE(WorstContrast(made, c.behind), 4.5);
        EXPECT_LT(WorstContrast(made, c.behind), 6.0) << "moved further than needed";
        EXPECT_EQ(RelativeLuminance(made) < RelativeLuminance(c.design), c.darker);
    }
    // Behind both a dark grey and white no colour reaches 4.5: the better of black and white.
    EXPECT_EQ(ReadableLabelColour(kColourPlum, {ColourValue(40, 40, 40), kColourWhite}), kColourBlack);
    EXPECT_EQ(WorstContrast(kColourPlum, {}), 21.0);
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
