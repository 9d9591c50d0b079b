#pragma once
// The point-to-slot tables recorded from the board as it was shown before it was one widget
// (slot_hits_*.h), the slots removed while they were recorded, and the window layout they were
// recorded at.
#include "core/board/slot_model.h"
#include "core/content/image_selection.h"
#include "core/layout/window_layout.h"

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QSize>
#include <array>
#include <vector>

namespace quorvel::test {

struct SlotHit {
    int x;
    int y;
    int slot;  // -1: the bare background
};

// `slot` at (x, y) while only slot `gone` is removed.
struct OneGoneHit {
    int gone;
    int x;
    int y;
    int slot;
};

// The top tile, two corners and an inner tile of the third layer, the first row and two more
// tiles of the second layer, and two bottom tiles.
inline GoneSlots SomeGone()
{
    GoneSlots gone{};
    for (int slot : {143, 139, 142, 127, 133, 87, 88, 89, 90, 91, 92, 97, 110, 0, 80})
        gone[static_cast<std::size_t>(slot)] = true;
    return gone;
}

// Everything above the bottom layer.
inline GoneSlots UpperGone()
{
    GoneSlots gone{};
    for (int slot = 87; slot < kSlotCount; ++slot)
        gone[static_cast<std::size_t>(slot)] = true;
    return gone;
}

// The third layer and the two tiles above it.
inline GoneSlots ThirdLayerUpGone()
{
    GoneSlots gone{};
    for (int slot = 123; slot < kSlotCount; ++slot)
        gone[static_cast<std::size_t>(slot)] = true;
    return gone;
}

// The first layout of a started window on `screen` with a 40-pixel taskbar at the bottom.
inline WindowLayout FirstLayoutFor(QSize screen)
{
    constexpr int kTaskbar = 40;
    WindowLayoutInput in;
    in.screenWidth = screen.width();
    in.screenHeight = screen.height();
    in.frameSize = 4;
    in.taskbarHeight = kTaskbar;
    in.currentFormHeight = 751;
    in.toolbarIconHeight = IconHeightFor(IconSetFor(screen.height() - kTaskbar));
    in.settingsTextWidth = [](const QString& text, std::int32_t fontHeight) {
        QFont font(QStringLiteral("Tahoma"));
        font.setPixelSize(std::max(1, fontHeight));
        return std::int32_t(QFontMetrics(font).horizontalAdvance(text));
    };
    WindowLayout layout = ComputeWindowLayout(in);
    // The tables were recorded with slot 0 two tile widths from the left; the window now stands
    // the long rows in its middle, so the board goes back to where they were recorded.
    const std::int32_t shift = layout.slotPositions[0].left - 2 * layout.tiles.tileWidth;
    for (SlotPos& slot : layout.slotPositions)
        slot.left -= shift;
    return layout;
}

// Every slot's place on the board (the board is the window's whole panel).
inline std::array<QRect, kSlotCount> SlotPlaces(const WindowLayout& layout)
{
    std::array<QRect, kSlotCount> places{};
    for (std::size_t k = 0; k < places.size(); ++k)
        places[k] = QRect(layout.slotPositions[k].left, layout.slotPositions[k].top, layout.tiles.tileWidth,
                          layout.tiles.tileHeight);
    return places;
}

inline QSize BoardSize(const WindowLayout& layout) { return QSize(layout.boardArea.width, layout.boardArea.height); }

}  // namespace quorvel::test
