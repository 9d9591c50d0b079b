/*
 * Steps the pixel size down from the wanted height until the font's line height fits.
 */
#include "ui/about/cell_height_font.h"

#include <QFontMetrics>

namespace quorvel {

QFont FontWithCellHeight(QFont font, int cellHeight)
{
    int size = std::max(1, cellHeight);
    font.setPixelSize(size);
    while (size > 1 && QFontMetrics(font).height() > cellHeight)
        font.setPixelSize(--size);
    return font;
}

}  // namespace quorvel
