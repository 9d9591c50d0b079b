/*
 * Watches the raw XCB events for a DestroyNotify of the window the game shows, and emits
 * windowGone once.
 */
#include "platform/window_gone_watch.h"

#include <QCoreApplication>
#include <xcb/xcb.h>

namespace quorvel::platform {

WindowGoneWatch::WindowGoneWatch(std::function<bool(quint32)> isLive, QObject* parent)
    : QObject(parent), isLive_(std::move(isLive))
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowGoneWatch::~WindowGoneWatch()
{
    // The application may already be gone when this is destroyed.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool WindowGoneWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (said_ || eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The mask clears the bit that marks events sent by another client, so a sent DestroyNotify is
    // caught too.
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
        return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    if (!isLive_(destroyed->window))
        return false;
    said_ = true;
    emit windowGone();
    return false;  // Qt may still clean up after it
}

}  // namespace quorvel::platform
