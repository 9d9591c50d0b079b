/*
 * An application-wide event filter, installed while the demonstration runs and until the press
 * that stopped it is released. Follow must be called whenever the model's demo state changes: it
 * starts listening while a demo runs and stops when none does, unless a release is still awaited.
 * The filter stops the demo on the first press and then swallows what that press brings after it.
 */
#include "ui/window/demo_input_guard.h"

#include "core/game/game_model.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace quorvel {

DemoInputGuard::DemoInputGuard(GameModel& game, QObject* parent) : QObject(parent), game_(game) {}

DemoInputGuard::~DemoInputGuard() { Listen(false); }

void DemoInputGuard::Follow()
{
    if (game_.demoRunning()) {
        swallowRelease_ = false;
        Listen(true);
    } else if (!swallowRelease_) {
        Listen(false);
    }
}

void DemoInputGuard::Listen(bool on)
{
    // Asking for the current state again does nothing, and without an application object there is
    // nothing to filter.
    if (on == listening_ || !QCoreApplication::instance())
        return;
    if (on)
        QCoreApplication::instance()->installEventFilter(this);
    else
        QCoreApplication::instance()->removeEventFilter(this);
    listening_ = on;
}

bool DemoInputGuard::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool key = type == QEvent::KeyPress || type == QEvent::ShortcutOverride;
    if (game_.demoRunning()) {
        if (key && static_cast<QKeyEvent*>(event)->isAutoRepeat())
            return true;  // the held key that started it
        if (key || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            swallowRelease_ = true;
            game_.StopDemo();
            if (type == QEvent::ShortcutOverride)
                event->accept();  // no shortcut runs; the key press that follows is swallowed too
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
    if (swallowRelease_) {
        // Further presses, double clicks and the context menu before the release are swallowed as
        // well.
        if (key || type == QEvent::ContextMenu || type == QEvent::MouseButtonDblClick)
            return true;
        // Only a real key release ends the wait; auto-repeat releases stay swallowed.
        if (type == QEvent::MouseButtonRelease ||
            (type == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat())) {
            swallowRelease_ = false;
            Listen(false);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace quorvel
