/*
 * Checks the background table together with the arithmetic used to paint it. Each background
 * number maps to a row giving its painting (black fill, texture or vertical gradient), its top and
 * bottom colours, its label and panel colours and its tile style. Several tests take a row from
 * BackgroundRowFor and feed its colours to GradientLineColour, so the table and the gradient code
 * are checked as a pair. Texture tests cover only the spacing between copies of a picture.
 */
#include "core/board/background_table.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quorvel {
namespace {

TEST(BackgroundGradient, Background9On512Lines)
{
    const BackgroundRow& row = BackgroundRowFor(9);
    ASSERT_EQ(row.painting, BackgroundPainting::Gradient);
    EXPECT_EQ(GradientLineColour(row.topColour, row.bottomColour, 512, 0), ColourValue(220, 220, 220));
    EXPECT_EQ(GradientLineColour(row.topColour, row.bottomColour, 512, 256), ColourValue(110, 110, 110));
    EXPECT_EQ(GradientLineColour(row.topColour, row.bottomColour, 512, 511), ColourValue(1, 1, 1));  // Ceil(-219.57)
    EXPECT_EQ(GradientLineColour(row.topColour, row.bottomColour, 512, 512), ColourValue(0, 0, 0));
    EXPECT_EQ(GradientLineCount(0, 512), 513);
}

// Each channel is interpolated on its own, so a falling red cannot borrow from green or blue.
TEST(BackgroundGradient, ChannelsKeepTheirBytes)
{
    // Background 3 over 100 lines, line 50: red 110-54, green 135-61, blue 239-72.
    const BackgroundRow& row = BackgroundRowFor(3);
    EXPECT_EQ(GradientLineColour(row.topColour, row.bottomColour, 100, 50), ColourValue(56, 74, 167));
    // Rising channels round up: 0 -> 255 over 7 lines, line 1 is Ceil(36.43) = 37.
    EXPECT_EQ(GradientLineColour(ColourValue(0, 0, 0), ColourValue(255, 0, 0), 7, 1), ColourValue(37, 0, 0));
}

// The step must be kept as an exact fraction, not a double, or a line that should land on a whole
// value is rounded one off.
TEST(BackgroundGradient, WholeProductsStayWhole)
{
    // 7 x (-251 / 7) is exactly -251: the line on the bottom coordinate has the bottom colour,
    // not one more (floating point gives -250.99999999999997 there).
    EXPECT_EQ(GradientLineColour(ColourValue(255, 0, 0), ColourValue(4, 0, 0), 7, 7), ColourValue(4, 0, 0));
    // Background 3 on 100 lines, line 50: -1.08 x 50 is exactly -54.
    EXPECT_EQ(GradientLineColour(ColourValue(110, 0, 0), ColourValue(2, 0, 0), 100, 50), ColourValue(56, 0, 0));
}

TEST(BackgroundGradient, DegenerateRectangles)
{
    // A bottom above the top gives no lines rather than a negative count.
    EXPECT_EQ(GradientLineCount(5, 4), 0);
    EXPECT_EQ(GradientLineCount(0, 0), 1);
    // A zero-height rectangle must not divide by zero: its one line has the top colour.
    EXPECT_EQ(GradientLineColour(ColourValue(9, 8, 7), ColourValue(200, 100, 50), 0, 0), ColourValue(9, 8, 7));
}

// Each copy is placed one pixel short of the picture's size, and a step of 0 is allowed only when
// the picture is empty.
TEST(BackgroundTexture, CopiesFollowEachOtherOverlappingByOnePixel)
{
    EXPECT_EQ(kTextureFirstOrigin, 1);
    struct Case {
        // The picture's size in pixels and the step expected between copies.
        std::int32_t picture, step;
    };
    const Case cases[] = {
        {40, 39},
        {100, 99},
        {2, 1},
        {1, 1},  // a one-pixel texture must still advance
        {0, 0},  // nothing to lay
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextureStep(c.picture), c.step) << c.picture;
}

TEST(BackgroundTable, RowsMatchTheirRoles)
{
    EXPECT_EQ(BackgroundRowFor(0).painting, BackgroundPainting::BlackFill);
    EXPECT_EQ(BackgroundRowFor(1).painting, BackgroundPainting::Texture);
    EXPECT_EQ(BackgroundRowFor(1).texturePicture, 10);
    EXPECT_EQ(BackgroundRowFor(2).painting, BackgroundPainting::Texture);
    EXPECT_EQ(BackgroundRowFor(2).texturePicture, 11);
    for (int number = 0; number <= 2; ++number) {
        // Rows that are not gradients keep their own background number in both colour fields
        // instead of a colour.
        EXPECT_EQ(BackgroundRowFor(number).topColour, static_cast<std::uint32_t>(number));
        EXPECT_EQ(BackgroundRowFor(number).bottomColour, static_cast<std::uint32_t>(number));
    }
    // Every row from 3 up to the table's end is a gradient.
    for (int number = 3; number < kBackgroundCount; ++number)
        EXPECT_EQ(BackgroundRowFor(number).painting, BackgroundPainting::Gradient) << number;

    // Backgrounds 8 and 10 paint the same gradient.
    EXPECT_EQ(BackgroundRowFor(8).topColour, BackgroundRowFor(10).topColour);
    EXPECT_EQ(BackgroundRowFor(8).bottomColour, BackgroundRowFor(10).bottomColour);
    EXPECT_EQ(BackgroundRowFor(21).topColour, ColourValue(255, 255, 255));
    EXPECT_EQ(BackgroundRowFor(21).bottomColour, kColourGreen);
    EXPECT_EQ(BackgroundRowFor(16).topColour, ColourValue(255, 239, 213));
}

TEST(BackgroundTable, LabelColours)
{
    struct Case {
        int number;
        // clockLabel is checked against labelColour and label4 against panelColour.
        std::uint32_t clockLabel, label4;
    };
    const Case cases[] = {
        {0, ColourValue(221, 160, 221), kColourWhite}, {1, ColourValue(60, 179, 113), kColourBlack},
        {2, ColourValue(221, 160, 221), kColourWhite}, {3, ColourValue(221, 160, 221), kColourWhite},
        {4, ColourValue(0, 128, 0), kColourWhite},     {9, ColourValue(0, 128, 0), kColourWhite},
        {10, ColourValue(0, 128, 0), kColourWhite},    {11, ColourValue(60, 179, 113), kColourBlack},
        {12, ColourValue(0, 128, 0), kColourWhite},    {13, ColourValue(221, 160, 221), kColourWhite},
        {14, ColourValue(60, 179, 113), kColourBlack}, {20, ColourValue(60, 179, 113), kColourBlack},
        {21, ColourValue(221, 160, 221), kColourWhite},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BackgroundRowFor(c.number).labelColour, c.clockLabel) << c.number;
        EXPECT_EQ(BackgroundRowFor(c.number).panelColour, c.label4) << c.number;
    }
}

TEST(BackgroundTable, TileStyleAgreesWithTheTileBodyRule)
{
    // The stored style and TileStyleFor must be changed together, or this fails for the row that
    // differs.
    for (int number = 0; number < kBackgroundCount; ++number)
        EXPECT_EQ(BackgroundRowFor(number).tileStyle, TileStyleFor(number)) << number;
}

TEST(BackgroundTable, UnknownNumbersAreRefused)
{
    // Any number outside the table throws rather than reading past its end; 21 is still a row (see
    // above).
    EXPECT_THROW(BackgroundRowFor(-1), std::out_of_range);
    EXPECT_THROW(BackgroundRowFor(22), std::out_of_range);
}

}  // namespace
}  // namespace quorvel
