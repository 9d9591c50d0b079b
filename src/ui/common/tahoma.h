#pragma once
// The window design's face for every label, button caption and panel of the game.
#include <QFont>

#include <algorithm>

namespace quorvel {

// Tahoma `pixels` high (at least one pixel).
inline QFont TahomaOfHeight(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(std::max(1, pixels));
    font.setBold(bold);
    return font;
}

}  // namespace quorvel
