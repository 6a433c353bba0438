#pragma once
// SDL2, opened when sound is first needed rather than linked (see
// SharedLibrary.h): the functions the program calls, under their own names.
#include <SDL.h>

namespace platform {

// clang-format off
#define YUKIPOM_SDL_FUNCTIONS(F)  \
  F(SDL_AllocRW)                  \
  F(SDL_FreeRW)                   \
  F(SDL_SetError)                 \
  F(SDL_GetError)                 \
  F(SDL_LoadWAV_RW)               \
  F(SDL_FreeWAV)                  \
  F(SDL_SetHint)                  \
  F(SDL_InitSubSystem)            \
  F(SDL_QuitSubSystem)            \
  F(SDL_GetCurrentAudioDriver)    \
  F(SDL_GetNumAudioDevices)       \
  F(SDL_OpenAudioDevice)          \
  F(SDL_CloseAudioDevice)         \
  F(SDL_PauseAudioDevice)         \
  F(SDL_GetAudioDeviceStatus)
// clang-format on

struct TSdlLibrary {
#define YUKIPOM_LIBRARY_FUNCTION(name) decltype(&::name) name = nullptr;
  YUKIPOM_SDL_FUNCTIONS(YUKIPOM_LIBRARY_FUNCTION)
#undef YUKIPOM_LIBRARY_FUNCTION
};

// Opened on first use, from any thread; nothing when missing.
const TSdlLibrary* SdlLibrary();

}  // namespace platform
