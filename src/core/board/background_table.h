#pragma once
// The 22 board backgrounds: how each is painted, its colours, the label colours that go with it
// and its tile style; plus the arithmetic of the gradient and the texture tiling.
#include "core/content/image_selection.h"

#include <array>
#include <cstdint>

namespace quorvel {

// Colour values keep the board's 32-bit layout: red in the low byte, green, then blue.
constexpr std::uint32_t ColourValue(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    return red | (green << 8) | (blue << 16);
}
constexpr std::uint32_t RedOf(std::uint32_t colour) { return colour & 0xFFu; }
constexpr std::uint32_t GreenOf(std::uint32_t colour) { return (colour >> 8) & 0xFFu; }
constexpr std::uint32_t BlueOf(std::uint32_t colour) { return (colour >> 16) & 0xFFu; }

inline constexpr std::uint32_t kColourBlack = ColourValue(0, 0, 0);
inline constexpr std::uint32_t kColourWhite = ColourValue(255, 255, 255);
inline constexpr std::uint32_t kColourGreen = ColourValue(0, 128, 0);
inline constexpr std::uint32_t kColourMediumSeaGreen = ColourValue(60, 179, 113);
inline constexpr std::uint32_t kColourPlum = ColourValue(221, 160, 221);

enum class BackgroundPainting { BlackFill, Texture, Gradient };

struct BackgroundRow {
    BackgroundPainting painting;
    int texturePicture;         // image block picture for textures, 0 otherwise
    std::uint32_t topColour;    // rows 0..2 carry their own number here, not a colour
    std::uint32_t bottomColour;
    std::uint32_t labelColour;  // the clock, the level line and the rounds
    std::uint32_t panelColour;  // the character panel and the best-time strip
    TileStyle tileStyle;
};

inline constexpr int kBackgroundCount = 22;

// Row `number` (0..21); throws std::out_of_range for any other number.
const BackgroundRow& BackgroundRowFor(int number);

// Colour of gradient line i (0 = the top line) on a rectangle whose bottom coordinate is
// `rectBottom`: each channel is Ceil(i x step) + top, cut to 8 bits, with
// step = (bottom - top) / rectBottom, rounded up exactly. A zero-height rectangle has step 0.
std::uint32_t GradientLineColour(std::uint32_t topColour, std::uint32_t bottomColour,
                                 std::int32_t rectBottom, std::int32_t i);

// Number of gradient lines for a rectangle from rectTop to rectBottom: rectBottom - rectTop + 1
// (the last one lies on the bottom coordinate, just outside), none when bottom < top.
std::int32_t GradientLineCount(std::int32_t rectTop, std::int32_t rectBottom);

// Texture copies start at kTextureFirstOrigin on both axes, then follow each other every
// TextureStep(extent) pixels: neighbouring copies overlap by one pixel, so the board repeats the
// texture less its last column and row. A picture one pixel wide advances by one pixel instead of
// standing still; an empty picture gives 0 (nothing to lay).
inline constexpr std::int32_t kTextureFirstOrigin = 1;
std::int32_t TextureStep(std::int32_t pictureExtent);

}  // namespace quorvel
