#pragma once
// Sound output through SDL2's audio queue. libSDL2 is loaded and the device opened on the first
// clip, so a game that never speaks never loads the sound system. Without a device (none present,
// or SDL_AUDIODRIVER names one that cannot start) every clip is silently dropped, so the caller's
// timing is unchanged and no message disturbs the player; without libSDL2 the same, after one
// line on stderr saying what is missing.
#include "core/content/voice_ports.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace quorvel::platform {

struct SdlApi;

inline constexpr char kSdlLibraryName[] = "libSDL2-2.0.so.0";

class SdlAudioOutput : public AudioSink {
public:
    // `library` is the SDL2 library to load at the first clip; tests name one that is missing.
    explicit SdlAudioOutput(std::string library = kSdlLibraryName) : library_(std::move(library)) {}
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void play(const std::vector<std::int16_t>& samples, int rate, int channels) override;
    void stop() override;

    // True once a clip was asked for and no device could be opened; the output stays silent.
    bool Silent() const { return failed_; }
    // Whether a device is open: not before the first clip.
    bool DeviceOpen() const { return device_ != 0; }
    // Bytes handed to the device and not yet played (0 without a device).
    std::uint32_t QueuedBytes() const;

private:
    bool OpenFor(int rate, int channels);
    void CloseDevice();

    std::string library_;
    const SdlApi* sdl_ = nullptr;  // loaded on the first clip
    bool subsystemStarted_ = false;
    bool failed_ = false;
    std::uint32_t device_ = 0;  // SDL_AudioDeviceID, 0 while closed
    int rate_ = 0;
    int channels_ = 0;
};

}  // namespace quorvel::platform
