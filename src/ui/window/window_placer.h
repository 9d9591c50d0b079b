#pragma once
// Where the main window goes and how large it is at start: the layout for the screen, and the
// orientation watch that lays it out again. After that the player and the window manager size it.
#include "core/layout/window_layout.h"

#include <QMargins>
#include <QRect>
#include <cstdint>

namespace quorvel {

class WindowPlacer {
public:
    // What the layout needs from the screen and the window as it stands.
    WindowLayoutInput Input(std::int32_t currentHeight, std::int32_t currentTop, std::int32_t toolbarIconHeight,
                            std::int32_t settingsPanelWidth) const;
    // Takes a new layout: remembers its work area, and answers whether the game on the board is
    // only drawn again (a turn of the screen) rather than dealt anew.
    bool Adopt(const WindowLayout& layout, bool byOrientationWatch);
    // The window's rectangle after a layout: the frame's top left corner and the content's size.
    QRect PlaceAfterLayout(const WindowLayout& layout);
    // The size the last layout for the screen gave the window.
    QSize placedSize() const { return placedSize_; }
    // The frame the window manager draws around the window, known once the window is on screen;
    // true when it differs from the one the layout assumed.
    bool SetFrameMargins(const QMargins& margins);
    const FrameMargins& frameMargins() const { return frame_; }
    // The screen's height div its width; true when it differs from the last one seen.
    bool OrientationChanged();
    std::int32_t orientation() const { return orientation_; }

    std::int32_t workWidth() const { return workWidth_; }
    std::int32_t workHeight() const { return workHeight_; }

private:
    FrameMargins frame_;
    QSize placedSize_;
    std::int32_t orientation_ = 0;
    std::int32_t workWidth_ = 0;
    std::int32_t workHeight_ = 0;
};

}  // namespace quorvel
