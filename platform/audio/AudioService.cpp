#include "platform/audio/AudioService.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/Log.h"

#include <string>

namespace Platform::Audio
{

namespace
{
struct Holder
{
    // Declared before the device: destroyed after it, so the callback never sees a dead mixer.
    AudioMixer mixer;
    AudioDevice device;
    bool triedAndFailed = false;
};

Holder& Get()
{
    static Holder holder;
    return holder;
}
} // namespace

AudioMixer& AudioService::Mixer()
{
    return Get().mixer;
}

bool AudioService::OpenDevice()
{
    Holder& h = Get();
    if (h.device.IsOpen())
        return true;
    if (Application::IsHeadless() || h.triedAndFailed || !AudioDevice::IsWorthOpening())
        return false;
    std::string error;
    if (!h.device.Open(h.mixer, &error))
    {
        // Said once: a machine without sound plays on silently.
        h.triedAndFailed = true;
        Log::Info("Audio: no output device (" + error + "); the game runs without sound");
        return false;
    }
    return true;
}

void AudioService::CloseDevice()
{
    Get().device.Close();
}

bool AudioService::IsDeviceOpen()
{
    return Get().device.IsOpen();
}

void AudioService::SetPaused(bool paused)
{
    Get().device.SetPaused(paused);
}

} // namespace Platform::Audio
