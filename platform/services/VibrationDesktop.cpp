// Desktop vibration backend: rumble on the first connected game controller,
// when the window layer has started SDL's controller subsystem; otherwise the
// request is only recorded.
#if !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#include "platform/services/VibrationService.h"

#include <SDL.h>

namespace Platform::VibrationBackend
{

namespace
{
// The default handheld vibration has no length of its own on desktop.
constexpr int64_t DEFAULT_RUMBLE_MS = 400;

SDL_GameController* s_controller = nullptr;

SDL_GameController* Controller()
{
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0)
        return nullptr;
    if (s_controller && SDL_GameControllerGetAttached(s_controller))
        return s_controller;
    if (s_controller)
    {
        SDL_GameControllerClose(s_controller);
        s_controller = nullptr;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i))
            if ((s_controller = SDL_GameControllerOpen(i)))
                break;
    return s_controller;
}

void Rumble(int64_t milliseconds)
{
    if (milliseconds <= 0)
        return;
    if (SDL_GameController* controller = Controller())
        SDL_GameControllerRumble(controller, 0xA000, 0xFFFF,
                                 static_cast<Uint32>(milliseconds > 10000 ? 10000 : milliseconds));
}
} // namespace

bool DeviceCanVibrate()
{
    return true;
}
void OneShot(int64_t milliseconds)
{
    Rumble(milliseconds);
}
void Default()
{
    Rumble(DEFAULT_RUMBLE_MS);
}

} // namespace Platform::VibrationBackend
#endif
