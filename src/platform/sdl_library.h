#pragma once
// The few SDL2 functions the audio output calls, resolved from libSDL2 at the first clip.
#include <SDL.h>

#include <string>

namespace quorvel::platform {

struct SdlApi {
    decltype(&SDL_SetHint) SetHint = nullptr;
    decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
    decltype(&SDL_QueueAudio) QueueAudio = nullptr;
    decltype(&SDL_ClearQueuedAudio) ClearQueuedAudio = nullptr;
    decltype(&SDL_GetQueuedAudioSize) GetQueuedAudioSize = nullptr;
};

// The table from `library`, loaded on the first call; nothing when the library or one of the
// functions is missing (said once on stderr).
const SdlApi* LoadSdl(const std::string& library);

}  // namespace quorvel::platform
