/*
 * Resolves the SDL2 audio functions the output uses into an SdlApi table through LoadOnce, which
 * fills it once per library name and keeps the result.
 */
#include "platform/sdl_library.h"

#include "platform/shared_library.h"

namespace quorvel::platform {
namespace {

bool Fill(const SharedLibrary& library, SdlApi& sdl, std::string& why)
{
    // Stops at the first missing function, leaving its reason in why; LoadOnce then drops the
    // whole table, so a caller gets either every pointer or nothing.
    return library.Resolve(sdl.SetHint, QUORVEL_SYMBOL_NAME(SDL_SetHint), why)
        && library.Resolve(sdl.InitSubSystem, QUORVEL_SYMBOL_NAME(SDL_InitSubSystem), why)
        && library.Resolve(sdl.QuitSubSystem, QUORVEL_SYMBOL_NAME(SDL_QuitSubSystem), why)
        && library.Resolve(sdl.OpenAudioDevice, QUORVEL_SYMBOL_NAME(SDL_OpenAudioDevice), why)
        && library.Resolve(sdl.PauseAudioDevice, QUORVEL_SYMBOL_NAME(SDL_PauseAudioDevice), why)
        && library.Resolve(sdl.CloseAudioDevice, QUORVEL_SYMBOL_NAME(SDL_CloseAudioDevice), why)
        && library.Resolve(sdl.QueueAudio, QUORVEL_SYMBOL_NAME(SDL_QueueAudio), why)
        && library.Resolve(sdl.ClearQueuedAudio, QUORVEL_SYMBOL_NAME(SDL_ClearQueuedAudio), why)
        && library.Resolve(sdl.GetQueuedAudioSize, QUORVEL_SYMBOL_NAME(SDL_GetQueuedAudioSize), why);
}

}  // namespace

const SdlApi* LoadSdl(const std::string& library)
{
    return LoadOnce<SdlApi>(library, Fill);
}

}  // namespace quorvel::platform
