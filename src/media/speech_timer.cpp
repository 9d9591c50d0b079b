#include "media/speech_timer.h"

#include <chrono>
#include <utility>

namespace quorvel {

EventLoopTimer::EventLoopTimer()
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        // Taken out first: the call usually starts the next step, which sets a new one.
        if (auto due = std::exchange(due_, nullptr))
            due();
    });
}

void EventLoopTimer::start(std::uint32_t milliseconds, std::function<void()> due)
{
    due_ = std::move(due);
    timer_.start(std::chrono::milliseconds(milliseconds));
}

void EventLoopTimer::stop()
{
    timer_.stop();
    due_ = nullptr;
}

}  // namespace quorvel
