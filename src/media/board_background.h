#pragma once
// Paints a board background into the image behind the tiles.
#include <QColor>
#include <QImage>
#include <cstdint>

namespace quorvel {

class ImageAssets;

// A colour value of the background table as Qt's colour.
QColor ToQColor(std::uint32_t colour);

// Paints background `backgroundNumber` over the whole of `image`: 0 a black fill; 1 and 2 their
// texture, laid from x = 1 and y = 1 with one pixel of overlap (row 0 and column 0 keep what they
// had); 3..21 a vertical gradient from `topColour` to `bottomColour` (colour values of the
// background table). The number decides the mode; the colours are ignored for 0..2. A texture
// that cannot be read leaves the image as it was; an unknown number paints black.
void PaintBackground(QImage& image, int backgroundNumber, std::uint32_t bottomColour, std::uint32_t topColour,
                     const ImageAssets& assets);

}  // namespace quorvel
