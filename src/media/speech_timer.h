#pragma once
// When the next step of an utterance happens. Speaking never sleeps: it asks for a call after a
// delay and hands control back, so the board keeps answering while a character is said. The game
// runs on the Qt event loop; tests plug in a timer whose time moves only when they say so.
#include <QTimer>

#include <cstdint>
#include <functional>

namespace quorvel {

class SpeechTimer {
public:
    virtual ~SpeechTimer() = default;
    // Calls `due` once, `milliseconds` from now, from the event loop of the calling thread (never
    // from inside start). A new start replaces the call still pending.
    virtual void start(std::uint32_t milliseconds, std::function<void()> due) = 0;
    // Drops the pending call, if any.
    virtual void stop() = 0;
};

// A single-shot QTimer. Precise: a coarse timer may be 5 % late, which a listener hears as an
// uneven rhythm between syllables.
class EventLoopTimer : public SpeechTimer {
public:
    EventLoopTimer();
    EventLoopTimer(const EventLoopTimer&) = delete;
    EventLoopTimer& operator=(const EventLoopTimer&) = delete;

    void start(std::uint32_t milliseconds, std::function<void()> due) override;
    void stop() override;

private:
    QTimer timer_;
    std::function<void()> due_;
};

}  // namespace quorvel
