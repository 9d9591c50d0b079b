#pragma once
// Sound output through SDL2's audio queue. The device is opened on the first clip; without a
// device (none present, or SDL_AUDIODRIVER names one that cannot start) every clip is silently
// dropped, so the caller's timing is unchanged and no message disturbs the player.
#include "comm/model/voice_ports.h"

#include <cstdint>
#include <vector>

namespace quorvel::platform {

class SdlAudioOutput : public AudioSink {
public:
    SdlAudioOutput() = default;
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void play(const std::vector<std::int16_t>& samples, int rate, int channels) override;
    void stop() override;

    // True once a clip was asked for and no device could be opened; the output stays silent.
    bool Silent() const { return failed_; }
    // Bytes handed to the device and not yet played (0 without a device).
    std::uint32_t QueuedBytes() const;

private:
    bool OpenFor(int rate, int channels);
    void CloseDevice();

    bool subsystemStarted_ = false;
    bool failed_ = false;
    std::uint32_t device_ = 0;  // SDL_AudioDeviceID, 0 while closed
    int rate_ = 0;
    int channels_ = 0;
};

}  // namespace quorvel::platform
