#pragma once
// Another program may destroy the game's window (`xdotool windowclose`, a window manager's
// "destroy"): X then tells the game only by a DestroyNotify event, and Qt goes on as if the window
// were still there. This watch looks at the display's events for that one and says so.
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <functional>

namespace quorvel::platform {

class WindowGoneWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // `isLive(id)` tells whether `id` is the window the game shows now (not one it destroyed
    // itself, as Qt does when it makes a window anew). Installed on the application while it lives.
    explicit WindowGoneWatch(std::function<bool(quint32)> isLive, QObject* parent = nullptr);
    ~WindowGoneWatch() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void windowGone();

private:
    std::function<bool(quint32)> isLive_;
    bool said_ = false;
};

}  // namespace quorvel::platform
