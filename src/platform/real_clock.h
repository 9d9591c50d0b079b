#pragma once
// The clock speaking runs on: real sleeps, a millisecond tick count, and the Qt event loop for
// the message-pumping wait.
#include "comm/model/voice_ports.h"

namespace quorvel::platform {

class RealClock : public SpeechClock {
public:
    void sleepMs(std::uint32_t milliseconds) override;
    std::uint32_t nowMs() override;
    // Handles all pending events of the application (none when there is no application).
    void pumpEvents() override;
};

}  // namespace quorvel::platform
