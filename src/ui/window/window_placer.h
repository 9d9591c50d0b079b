#pragma once
// Where the main window goes and how large it is: the layout for the screen, the size commands
// (maximise, restore) that lay it out again, the orientation watch, and putting the window back to
// the size and place of the last layout whatever moved it since.
#include "core/layout/window_layout.h"

#include <QRect>
#include <cstdint>

namespace quorvel {

class WindowPlacer {
public:
    // What the layout needs from the screen and the window as it stands.
    WindowLayoutInput Input(std::int32_t currentHeight, std::int32_t currentTop, std::int32_t toolbarIconHeight,
                            std::int32_t settingsPanelWidth) const;
    // Takes a new layout: remembers its size, and answers whether the game on the board is only
    // drawn again (orientation watch, maximise, restore) rather than dealt anew.
    bool Adopt(const WindowLayout& layout, bool byOrientationWatch);
    // The window's rectangle after a layout, kept inside the work area when it fits there.
    QRect PlaceAfterLayout(const WindowLayout& layout) const;
    // The size and place of the last layout, for a window at `currentTop`.
    QRect KeptPlace(std::int32_t currentTop);

    void SizeCommand(std::int32_t command) { lastSizeCommand_ = command; }
    // The screen's height div its width; true when it differs from the last one seen.
    bool OrientationChanged();
    std::int32_t orientation() const { return orientation_; }

    std::int32_t workWidth() const { return workWidth_; }
    std::int32_t workHeight() const { return workHeight_; }
    std::int32_t savedWidth() const { return savedWidth_; }
    std::int32_t savedHeight() const { return savedHeight_; }

private:
    std::int32_t lastSizeCommand_ = 0;
    std::int32_t orientation_ = 0;
    std::int32_t workWidth_ = 0;
    std::int32_t workHeight_ = 0;
    std::int32_t savedWidth_ = 0;
    std::int32_t savedHeight_ = 0;
};

}  // namespace quorvel
