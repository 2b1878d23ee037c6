// Browser vibration backend: the page's vibration call, where the browser has
// one (phones' Chrome and Firefox); elsewhere nothing happens, silently.
#ifdef __EMSCRIPTEN__
#include "platform/services/VibrationService.h"

#include <emscripten/emscripten.h>

namespace Platform::VibrationBackend
{

namespace
{
// The platform's default handheld vibration has no length of its own in a browser.
constexpr int64_t DEFAULT_VIBRATION_MS = 400;
// Browsers cap a single vibration at 10 s.
constexpr int64_t LONGEST_VIBRATION_MS = 10000;

// clang-format off
EM_JS(int, BrowserCanVibrate, (), {
    return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function' ? 1 : 0;
});
// One call of the browser's, so one buzz, per request. Before the player has
// touched the page the browser refuses it and says so on the console each
// time; it is not asked then.
EM_JS(void, BrowserVibrate, (int milliseconds), {
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
    try { navigator.vibrate(milliseconds); } catch (e) { /* refused: nothing to do */ }
});
// clang-format on

void Vibrate(int64_t milliseconds)
{
    if (milliseconds <= 0 || !BrowserCanVibrate())
        return;
    BrowserVibrate(
        static_cast<int>(milliseconds > LONGEST_VIBRATION_MS ? LONGEST_VIBRATION_MS : milliseconds));
}
} // namespace

bool DeviceCanVibrate()
{
    return BrowserCanVibrate() != 0;
}
void OneShot(int64_t milliseconds)
{
    Vibrate(milliseconds);
}
void Default()
{
    Vibrate(DEFAULT_VIBRATION_MS);
}

} // namespace Platform::VibrationBackend
#endif
