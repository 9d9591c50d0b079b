#include "platform/audio_output.h"

#include "platform/sdl_library.h"

namespace quorvel::platform {

SdlAudioOutput::~SdlAudioOutput()
{
    CloseDevice();
    if (subsystemStarted_)
        sdl_->QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::OpenFor(int rate, int channels)
{
    if (device_ != 0 && rate == rate_ && channels == channels_)
        return true;
    if (failed_)
        return false;  // tried once: probing again for every syllable would only cost time
    CloseDevice();
    if (sdl_ == nullptr) {
        sdl_ = LoadSdl(library_);
        if (sdl_ == nullptr) {
            failed_ = true;
            return false;
        }
    }
    if (!subsystemStarted_) {
        // Qt owns SIGINT and SIGTERM; SDL must not take them over.
        sdl_->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        sdl_->SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Quorvel");
        if (sdl_->InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failed_ = true;
            return false;
        }
        subsystemStarted_ = true;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = Uint8(channels);
    wanted.samples = 512;  // short device buffer: a syllable starts without audible delay
    wanted.callback = nullptr;  // queue mode
    SDL_AudioSpec obtained{};
    // No allowed changes: SDL converts to whatever the hardware takes.
    device_ = sdl_->OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        failed_ = true;
        return false;
    }
    rate_ = rate;
    channels_ = channels;
    sdl_->PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioOutput::CloseDevice()
{
    if (device_ != 0)
        sdl_->CloseAudioDevice(device_);
    device_ = 0;
}

void SdlAudioOutput::play(const std::vector<std::int16_t>& samples, int rate, int channels)
{
    if (samples.empty() || rate <= 0 || channels < 1 || channels > 8)
        return;
    if (!OpenFor(rate, channels))
        return;
    sdl_->ClearQueuedAudio(device_);
    if (sdl_->QueueAudio(device_, samples.data(), Uint32(samples.size() * sizeof(std::int16_t))) != 0)
        sdl_->ClearQueuedAudio(device_);  // a lost device: silence, the caller's timing stays
}

void SdlAudioOutput::stop()
{
    if (device_ != 0)
        sdl_->ClearQueuedAudio(device_);
}

std::uint32_t SdlAudioOutput::QueuedBytes() const
{
    return device_ != 0 ? sdl_->GetQueuedAudioSize(device_) : 0;
}

}  // namespace quorvel::platform
