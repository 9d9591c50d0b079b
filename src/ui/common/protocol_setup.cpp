/*
 * Builds the protocol window's places by copying the main window's client area and the toolbar
 * rectangles and layer step of its last layout.
 */
#include "ui/common/protocol_setup.h"

#include "core/layout/window_layout.h"

namespace quorvel {

namespace {
// Each field maps straight across: left, top, width and height.
QRect ToRect(const LayoutRect& r) { return QRect(r.left, r.top, r.width, r.height); }
}  // namespace

ProtocolPlaces ProtocolPlaces::FromLayout(const WindowLayout& layout, const QRect& mainWindow)
{
    ProtocolPlaces places;
    places.mainWindow = mainWindow;
    places.logo = ToRect(layout.logo);
    places.settings = ToRect(layout.settingsButton);
    places.withdraw = ToRect(layout.withdrawButton);
    places.record = ToRect(layout.recordButton);
    places.layerStepY = layout.tiles.layerStepY;
    return places;
}

}  // namespace quorvel
