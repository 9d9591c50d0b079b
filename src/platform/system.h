#pragma once
// The system facilities the game asks for: screen and work area, locale, message boxes, the
// shell, beep, cursor and tick count. The real implementation reads Qt and Linux; tests install
// their own through SetSystem().
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <cstdint>
#include <optional>

class QWidget;

namespace quorvel::platform {

enum class MessageIcon { Information, Warning, Error, Question };
enum class MessageButtons { Ok, OkCancel };
enum class MessageResult { Ok, Cancel };

class System {
public:
    virtual ~System() = default;

    // The whole screen the main window lives on.
    virtual QSize ScreenSize() const;
    // What the window manager leaves for windows: the taskbar is what it leaves out.
    virtual QRect WorkArea() const;
    // The height of the strip the work area leaves out at the top or bottom (0 when none).
    virtual std::int32_t TaskbarHeight() const;
    // Linux panels give no reliable auto-hide state: unknown reads as off.
    virtual bool TaskbarAutoHide() const { return false; }
    // Thickness of a sizing frame; X11 window managers draw their own, so a small constant.
    virtual std::int32_t FrameSize() const { return 4; }

    // The system's locale is Chinese of China.
    virtual bool ChineseLocale() const;

    virtual MessageResult ShowMessage(const QString& caption, const QString& text, MessageIcon icon,
                                      MessageButtons buttons, QWidget* parent = nullptr);
    virtual bool OpenUrl(const QUrl& url);
    virtual void Beep();
    virtual QPoint CursorPos() const;
    virtual void SetCursorPos(const QPoint& global);
    // Milliseconds since an arbitrary start, like a tick count.
    virtual std::uint64_t TickCount() const;

    // `--screen WIDTHxHEIGHT` stands in for the screen size the layout reads.
    void OverrideScreen(const QSize& size) { screenOverride_ = size; }

protected:
    std::optional<QSize> screenOverride_;
};

// The process-wide system; SetSystem replaces it (tests) and returns the previous one.
System& Sys();
System* SetSystem(System* system);

// Whether a font family list (the system's, before any font of ours) can show Chinese.
bool FamiliesCoverChinese(const QStringList& families);

}  // namespace quorvel::platform
