/*
 * Builds the layout input from the platform's screen, work area, taskbar and the last known frame,
 * then keeps what a computed layout gives back: the work area, the placed size and a one-time
 * orientation. The frame margins and the orientation are compared with the stored values so that
 * callers learn when a new layout is due. The orientation is the screen's height integer-divided
 * by its width.
 */
#include "ui/window/window_placer.h"

#include "platform/system.h"
#include "ui/common/tahoma.h"

#include <QFontMetrics>

namespace quorvel {

namespace {
// Integer division gives 0 for 1600x900 and 1 for 900x1600; the max keeps a zero width from
// dividing by zero.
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
    // Measures captions in Tahoma at the asked pixel height, so the layout can widen the settings
    // panel.
    in.settingsTextWidth = [](const QString& text, std::int32_t fontHeight) {
        return std::int32_t(QFontMetrics(TahomaOfHeight(fontHeight)).horizontalAdvance(text));
    };
    in.frame = frame_;
    const QRect work = sys.WorkArea();
    in.available = {work.x(), work.y(), work.width(), work.height()};
    return in;
}

bool WindowPlacer::Adopt(const WindowLayout& layout, bool byOrientationWatch)
{
    workWidth_ = layout.work.width;
    workHeight_ = layout.work.height;
    // Only the first layout that is not from the watch sets the orientation, and it uses the work
    // area. A landscape area gives 0, which leaves it open for the next such layout.
    if (orientation_ == 0 && !byOrientationWatch)
        orientation_ = workHeight_ / std::max(1, workWidth_);
    return byOrientationWatch;
}

QRect WindowPlacer::PlaceAfterLayout(const WindowLayout& layout)
{
    placedSize_ = QSize(layout.formWidth, layout.formHeight);
    return QRect(layout.windowLeft, layout.windowTop, layout.formWidth, layout.formHeight);
}

bool WindowPlacer::SetFrameMargins(const QMargins& margins)
{
    const FrameMargins frame{margins.left(), margins.top(), margins.right(), margins.bottom()};
    // An equal frame answers false, so no new layout follows.
    if (frame == frame_)
        return false;
    frame_ = frame;
    return true;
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
