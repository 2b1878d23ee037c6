#pragma once
#include <cstdint>
#include <string>

namespace Platform::Audio
{

class AudioMixer;

/// The sound card, through SDL2's audio subsystem (SdlAudioDevice.cpp). Its
/// callback runs on SDL's audio thread and only calls AudioMixer::Render.
class AudioDevice
{
public:
    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Whether a device is worth opening here: not when the video runs on SDL's
    /// offscreen or dummy driver (screenshot and CI runs, where nobody listens).
    static bool IsWorthOpening();
    /// Opens the default output for mono float samples and starts pulling from
    /// `mixer`, whose sample rate is set to what the device gives. False, with
    /// the reason, when there is no device; nothing is left half open.
    bool Open(AudioMixer& mixer, std::string* error);
    /// Stops the callback and closes the device (the mixer may go afterwards).
    void Close();
    /// Whether the device is open and pulling from the mixer.
    bool IsOpen() const { return m_device != 0; }
    /// Pauses or resumes the callback (the app going to the background and back).
    void SetPaused(bool paused);

private:
    uint32_t m_device = 0;
    bool m_ownsSubsystem = false;
};

} // namespace Platform::Audio
