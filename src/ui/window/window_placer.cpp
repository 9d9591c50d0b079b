#include "ui/window/window_placer.h"

#include "platform/system.h"
#include "ui/common/tahoma.h"

#include <QFontMetrics>

namespace quorvel {

namespace {
// The placement rules centre the window in the screen minus the frame, which puts the bottom of a
// window sized to the space above the taskbar under the taskbar (and the top under a top panel):
// the lowest settings rows could not be reached. A window that fits stays inside the work area.
std::int32_t KeepInWorkArea(std::int32_t top, std::int32_t height, const QRect& work)
{
    if (top + height > work.bottom() + 1)
        top = work.bottom() + 1 - height;
    return std::max(top, std::int32_t(work.top()));
}

std::int32_t OrientationOf(const QSize& screen) { return screen.height() / std::max(1, screen.width()); }
}  // namespace

WindowLayoutInput WindowPlacer::Input(std::int32_t currentHeight, std::int32_t currentTop,
                                      std::int32_t toolbarIconHeight, std::int32_t settingsPanelWidth) const
{
    platform::System& sys = platform::Sys();
    const QSize screen = sys.ScreenSize();
    WindowLayoutInput in;
    in.screenWidth = screen.width();
    in.screenHeight = screen.height();
    in.frameSize = sys.FrameSize();
    in.taskbarHeight = sys.TaskbarHeight();
    in.taskbarAutoHide = sys.TaskbarAutoHide();
    in.orientationIndicator = orientation_;
    in.currentFormHeight = currentHeight;
    in.currentTop = currentTop;
    in.toolbarIconHeight = toolbarIconHeight;
    in.previousGroupBoxWidth = settingsPanelWidth;
    in.settingsTextWidth = [](const QString& text, std::int32_t fontHeight) {
        return std::int32_t(QFontMetrics(TahomaOfHeight(fontHeight)).horizontalAdvance(text));
    };
    return in;
}

bool WindowPlacer::Adopt(const WindowLayout& layout, bool byOrientationWatch)
{
    workWidth_ = layout.work.width;
    workHeight_ = layout.work.height;
    if (orientation_ == 0 && !byOrientationWatch)
        orientation_ = workHeight_ / std::max(1, workWidth_);
    return byOrientationWatch;
}

QRect WindowPlacer::PlaceAfterLayout(const WindowLayout& layout) const
{
    const std::int32_t top = KeepInWorkArea(layout.windowTop, layout.formHeight, platform::Sys().WorkArea());
    return QRect(layout.windowLeft, top, layout.formWidth, layout.formHeight);
}

bool WindowPlacer::OrientationChanged()
{
    const std::int32_t now = OrientationOf(platform::Sys().ScreenSize());
    if (now == orientation_)
        return false;
    orientation_ = now;
    return true;
}

}  // namespace quorvel
