// The SDL2 backend of AudioDevice.
#include "platform/audio/AudioDevice.h"

#include "platform/audio/AudioMixer.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace Platform::Audio
{

namespace
{
/// About 10 ms at 48 kHz: short enough that a cut is heard with its frame.
constexpr Uint16 BUFFER_FRAMES = 512;

void SDLCALL Pull(void* userdata, Uint8* stream, int bytes)
{
    static_cast<AudioMixer*>(userdata)->Render(reinterpret_cast<float*>(stream),
                                               bytes / static_cast<int>(sizeof(float)));
}
} // namespace

bool AudioDevice::IsWorthOpening()
{
    const char* video = SDL_GetCurrentVideoDriver();
    if (!video)
        video = SDL_getenv("SDL_VIDEODRIVER");
    return !(video && (std::strcmp(video, "offscreen") == 0 || std::strcmp(video, "dummy") == 0));
}

AudioDevice::~AudioDevice()
{
    Close();
}

namespace
{
// Probing ALSA on a machine without a sound card makes libasound print a
// screen of errors itself before SDL gives up; look for a card or a sound
// server first. An explicit SDL_AUDIODRIVER is always tried.
bool AnySoundOutputLikely()
{
#ifdef __EMSCRIPTEN__
    // In a browser SDL plays through the page's Web Audio context, which is
    // always there; the page resumes it on the first touch (browsers start it muted).
    return true;
#else
    if (const char* driver = std::getenv("SDL_AUDIODRIVER"); driver && *driver)
        return true;
    if (const char* pulse = std::getenv("PULSE_SERVER"); pulse && *pulse)
        return true;
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd", ec))
        return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        for (const char* socket : {"/pulse/native", "/pipewire-0"})
            if (std::filesystem::exists(std::string(runtime) + socket, ec))
                return true;
    return false;
#endif
}
} // namespace

bool AudioDevice::Open(AudioMixer& mixer, std::string* error)
{
    if (m_device != 0)
        return true;
    if (!AnySoundOutputLikely())
    {
        if (error)
            *error = "no sound card or sound server found";
        return false;
    }
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0)
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        {
            if (error)
                *error = SDL_GetError();
            return false;
        }
        m_ownsSubsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = AudioMixer::DEFAULT_SAMPLE_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = BUFFER_FRAMES;
    want.callback = Pull;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // Only the rate may differ: SDL converts format and channels for us, so the
    // callback always sees mono floats.
    SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0)
    {
        if (error)
            *error = SDL_GetError();
        if (m_ownsSubsystem)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_ownsSubsystem = false;
        return false;
    }
    mixer.SetSampleRate(have.freq);
    m_device = device;
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void AudioDevice::Close()
{
    // After SDL_Quit (the window shut down first) SDL has closed everything itself.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0)
    {
        m_device = 0;
        m_ownsSubsystem = false;
        return;
    }
    if (m_device != 0)
    {
        // Returns only once the callback has finished: the mixer is free afterwards.
        SDL_CloseAudioDevice(m_device);
        m_device = 0;
    }
    if (m_ownsSubsystem)
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_ownsSubsystem = false;
    }
}

void AudioDevice::SetPaused(bool paused)
{
    if (m_device != 0)
        SDL_PauseAudioDevice(m_device, paused ? 1 : 0);
}

} // namespace Platform::Audio
