#include "platform/real_clock.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>

namespace quorvel::platform {

void RealClock::sleepMs(std::uint32_t milliseconds)
{
    QThread::msleep(milliseconds);
}

std::uint32_t RealClock::nowMs()
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    // Truncated to 32 bits like a tick count; the waits compare unsigned differences.
    return std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void RealClock::pumpEvents()
{
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace quorvel::platform
