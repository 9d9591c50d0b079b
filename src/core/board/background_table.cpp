/*
 * Holds the fixed table of backgrounds and the integer arithmetic used to paint them. Each row
 * gives a painting kind, the values that kind uses, two further colours and a tile style.
 * BackgroundRowFor is the only lookup and rejects any number outside the table. GradientLineColour
 * derives a line's colour channel by channel, and CeilOfStep keeps each channel's step exact in
 * integers.
 */
#include "core/board/background_table.h"

#include <stdexcept>
#include <string>

namespace quorvel {

namespace {

using P = BackgroundPainting;
using S = TileStyle;
// A short name so that the table's gradient entries read as red, green, blue triples.
constexpr std::uint32_t C(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return ColourValue(r, g, b); }

constexpr std::array<BackgroundRow, kBackgroundCount> kRows{{
    {P::BlackFill, 0, 0, 0, kColourPlum, kColourWhite, S::A},
    {P::Texture, kTexturePicture1, 1, 1, kColourMediumSeaGreen, kColourBlack, S::A},
    {P::Texture, kTexturePicture2, 2, 2, kColourPlum, kColourWhite, S::A},
    {P::Gradient, 0, C(110, 135, 239), C(2, 13, 95), kColourPlum, kColourWhite, S::A},
    {P::Gradient, 0, C(252, 101, 101), C(95, 13, 2), kColourGreen, kColourWhite, S::A},
    {P::Gradient, 0, C(173, 216, 230), C(32, 178, 170), kColourGreen, kColourWhite, S::A},
    {P::Gradient, 0, C(245, 245, 245), C(105, 105, 105), kColourGreen, kColourWhite, S::A},
    {P::Gradient, 0, C(255, 192, 203), C(128, 128, 0), kColourGreen, kColourWhite, S::A},
    {P::Gradient, 0, C(124, 252, 0), C(0, 100, 0), kColourGreen, kColourWhite, S::A},
    {P::Gradient, 0, C(220, 220, 220), C(0, 0, 0), kColourGreen, kColourWhite, S::A},
    {P::Gradient, 0, C(124, 252, 0), C(0, 100, 0), kColourGreen, kColourWhite, S::C},
    {P::Gradient, 0, C(224, 255, 255), C(135, 206, 250), kColourMediumSeaGreen, kColourBlack, S::C},
    {P::Gradient, 0, C(240, 230, 140), C(218, 112, 214), kColourGreen, kColourWhite, S::C},
    {P::Gradient, 0, C(128, 128, 128), C(160, 82, 45), kColourPlum, kColourWhite, S::C},
    {P::Gradient, 0, C(238, 130, 238), C(222, 184, 135), kColourMediumSeaGreen, kColourBlack, S::B},
    {P::Gradient, 0, C(250, 250, 210), C(176, 196, 222), kColourMediumSeaGreen, kColourBlack, S::C},
    {P::Gradient, 0, C(255, 239, 213), C(250, 240, 230), kColourMediumSeaGreen, kColourBlack, S::B},
    {P::Gradient, 0, C(240, 248, 255), C(230, 230, 250), kColourMediumSeaGreen, kColourBlack, S::C},
    {P::Gradient, 0, C(240, 255, 240), C(218, 165, 32), kColourMediumSeaGreen, kColourBlack, S::B},
    {P::Gradient, 0, C(240, 255, 255), C(250, 240, 230), kColourMediumSeaGreen, kColourBlack, S::B},
    {P::Gradient, 0, C(255, 245, 238), C(255, 140, 0), kColourMediumSeaGreen, kColourBlack, S::B},
    {P::Gradient, 0, C(255, 255, 255), C(0, 128, 0), kColourPlum, kColourWhite, S::C},
}};

// Ceil(i x (bottom - top) / rectBottom), worked out exactly: in floating point a whole product
// such as -251 comes out as -250.99999999999997 and would round up to the wrong line colour.
std::int64_t CeilOfStep(std::int64_t i, std::int64_t difference, std::int64_t rectBottom)
{
    // A zero-height rectangle would divide by zero; its only line lies outside the image anyway.
    if (rectBottom == 0)
        return 0;
    // A negative divisor is made positive by flipping both signs, which leaves the quotient
    // unchanged and lets one rounding rule follow.
    std::int64_t numerator = i * difference;
    if (rectBottom < 0) {
        numerator = -numerator;
        rectBottom = -rectBottom;
    }
    // A non-negative numerator is rounded up by adding divisor minus one: 10 over 3 gives 12 / 3 =
    // 4. A negative one is truncated toward zero, which is already its ceiling: -10 over 3 gives
    // -3.
    return numerator >= 0 ? (numerator + rectBottom - 1) / rectBottom : -((-numerator) / rectBottom);
}

std::uint32_t GradientChannel(std::uint32_t top, std::uint32_t bottom, std::int32_t rectBottom, std::int32_t i)
{
    const std::int64_t difference = static_cast<std::int64_t>(bottom) - static_cast<std::int64_t>(top);
    return static_cast<std::uint32_t>(CeilOfStep(i, difference, rectBottom) + static_cast<std::int64_t>(top)) & 0xFFu;
}

}  // namespace

const BackgroundRow& BackgroundRowFor(int number)
{
    // An out-of-range number throws instead of reading past the table.
    if (number < 0 || number >= kBackgroundCount)
        throw std::out_of_range("background number " + std::to_string(number) + " is not 0..21");
    return kRows[static_cast<std::size_t>(number)];
}

std::uint32_t GradientLineColour(std::uint32_t topColour, std::uint32_t bottomColour, std::int32_t rectBottom,
                                 std::int32_t i)
{
    return ColourValue(GradientChannel(RedOf(topColour), RedOf(bottomColour), rectBottom, i),
                       GradientChannel(GreenOf(topColour), GreenOf(bottomColour), rectBottom, i),
                       GradientChannel(BlueOf(topColour), BlueOf(bottomColour), rectBottom, i));
}

std::int32_t GradientLineCount(std::int32_t rectTop, std::int32_t rectBottom)
{
    // The count includes both ends: top 0 and bottom 99 give 100 lines. A bottom above the top
    // gives none.
    if (rectBottom < rectTop)
        return 0;
    return rectBottom - rectTop + 1;
}

std::int32_t TextureStep(std::int32_t pictureExtent)
{
    // A non-positive extent gives 0, an extent of 1 gives 1, and anything larger gives one less
    // than itself, so 64 gives 63.
    if (pictureExtent <= 0)
        return 0;
    return pictureExtent > 1 ? pictureExtent - 1 : 1;
}

}  // namespace quorvel
