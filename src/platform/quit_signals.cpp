#include "platform/quit_signals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <cstdint>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace quorvel::platform {

namespace {

int pipeRead = -1;
int pipeWrite = -1;

// What one caught signal leaves in the pipe; smaller than PIPE_BUF, so written whole or not at all.
struct Caught {
    std::int32_t number;
    std::int32_t sender;
};

// Async-signal-safe: one write, errno kept for the code the signal interrupted. A signal sent by a
// process (kill, sigqueue, tkill) carries its pid; one the kernel raised carries none.
void OnSignal(int signalNumber, siginfo_t* info, void*)
{
    const int saved = errno;
    const Caught caught{signalNumber, info && info->si_code <= 0 ? std::int32_t(info->si_pid) : 0};
    [[maybe_unused]] const ssize_t written = ::write(pipeWrite, &caught, sizeof caught);
    errno = saved;
}

}  // namespace

QuitSignals::QuitSignals(const QVector<int>& signalNumbers, QObject* parent) : QObject(parent)
{
    if (pipeRead >= 0)
        return;  // one catcher per process
    int ends[2];
    if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0)
        return;
    pipeRead = ends[0];
    pipeWrite = ends[1];
    notifier_ = new QSocketNotifier(pipeRead, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &QuitSignals::Drain);
    signals_ = signalNumbers;
    for (int number : signals_) {
        struct sigaction action {};
        action.sa_sigaction = OnSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART | SA_SIGINFO;
        ::sigaction(number, &action, nullptr);
    }
}

QuitSignals::~QuitSignals()
{
    if (!notifier_)
        return;
    for (int number : signals_) {
        struct sigaction action {};
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        ::sigaction(number, &action, nullptr);
    }
    delete notifier_;
    ::close(pipeRead);
    ::close(pipeWrite);
    pipeRead = pipeWrite = -1;
}

void QuitSignals::Drain()
{
    Caught caught{};
    while (::read(pipeRead, &caught, sizeof caught) == ssize_t(sizeof caught))
        emit received(caught.number, caught.sender);
}

}  // namespace quorvel::platform
