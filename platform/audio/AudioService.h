#pragma once
#include "platform/audio/SoundId.h"

namespace Platform::Audio
{

class AudioMixer;

/// The app's one mixer and its device, for the whole run. The device opens
/// only in windowed runs and only on request (OpenDevice); headless runs, tests
/// and machines without a sound card keep a mixer that nobody pulls from, so
/// every call stays harmless and silent.
class AudioService
{
public:
    /// The mixer the game posts to (game-thread side).
    static AudioMixer& Mixer();
    /// Opens the output device once. In a headless or offscreen run it does
    /// nothing and returns false; when no device exists it logs one line and returns false.
    static bool OpenDevice();
    /// Closes the device (at quit); the mixer stays usable.
    static void CloseDevice();
    /// Whether a device pulls from the mixer.
    static bool IsDeviceOpen();
    /// Pauses the device while the app is in the background.
    static void SetPaused(bool paused);
};

} // namespace Platform::Audio
