#include "ui/window/after_first_expose.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace quorvel {
namespace {

// Watches the widget for its first show, then its native window for the first expose. The call
// is queued, so the expose has been painted and flushed by the time it runs.
class FirstExposeWatch : public QObject {
public:
    FirstExposeWatch(QWidget* widget, std::function<void()> then)
        : QObject(widget), widget_(widget), then_(std::move(then))
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget_ && event->type() == QEvent::Show && widget_->windowHandle() && !window_) {
            window_ = widget_->windowHandle();
            window_->installEventFilter(this);
        } else if (watched == window_ && event->type() == QEvent::Expose && window_->isExposed() && then_) {
            QTimer::singleShot(0, widget_, std::move(then_));
            then_ = nullptr;
            deleteLater();
        }
        return false;
    }

private:
    QWidget* widget_;
    QWindow* window_ = nullptr;
    std::function<void()> then_;
};

}  // namespace

void CallAfterFirstExpose(QWidget* widget, std::function<void()> then)
{
    new FirstExposeWatch(widget, std::move(then));
}

}  // namespace quorvel
