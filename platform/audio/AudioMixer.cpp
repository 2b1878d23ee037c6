#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace Platform::Audio
{

static_assert(std::atomic<float>::is_always_lock_free, "the mixer's parameters must be lock-free");
static_assert(std::atomic<bool>::is_always_lock_free, "the mixer's parameters must be lock-free");

namespace
{
/// Seconds the master volume takes to follow a change (avoids a click at each slider step).
constexpr float VOLUME_GLIDE_TIME = 0.02f;

/// Soft limiter: close to linear for quiet signals, bending towards ±1 so that
/// a burst of overlapping sounds saturates gently instead of wrapping or clicking.
float SoftClip(float x)
{
    x = std::clamp(x, -3.0f, 3.0f);
    return x * (27.0f + x * x) / (27.0f + 9.0f * x * x);
}
} // namespace

AudioMixer::AudioMixer(int sampleRate) : m_sampleRate(sampleRate > 0 ? sampleRate : DEFAULT_SAMPLE_RATE)
{
}

bool AudioMixer::Play(SoundId sound, float gain, float pitch)
{
    if (!IsEnabled() || sound >= SoundBank::CAPACITY)
        return false;
    if (!m_commands.Push({sound, gain, pitch}))
        return false;
    ++m_played[sound];
    return true;
}

void AudioMixer::SetDrone(float level, bool on)
{
    m_droneLevel.store(std::isfinite(level) ? std::clamp(level, 0.0f, 1.0f) : 0.0f,
                       std::memory_order_relaxed);
    m_droneOn.store(on, std::memory_order_relaxed);
}

void AudioMixer::SetEnabled(bool enabled)
{
    m_enabled.store(enabled, std::memory_order_relaxed);
}

void AudioMixer::SetMasterVolume(float volume)
{
    m_volume.store(std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f, std::memory_order_relaxed);
}

uint32_t AudioMixer::PlayedCount(SoundId sound) const
{
    return sound < SoundBank::CAPACITY ? m_played[sound] : 0u;
}

int AudioMixer::ActiveVoices() const
{
    return static_cast<int>(
        std::count_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return v.IsActive(); }));
}

void AudioMixer::StartVoice(const AudioCommand& command)
{
    Voice* slot = nullptr;
    for (Voice& v : m_voices)
        if (!v.IsActive())
        {
            slot = &v;
            break;
        }
    if (!slot)
        slot = &*std::max_element(m_voices.begin(), m_voices.end(),
                                  [](const Voice& a, const Voice& b) { return a.Age() < b.Age(); });
    m_seed = m_seed * 1664525u + 1013904223u;
    slot->Start(SoundBank::Instance().Get(command.sound), command.gain, command.pitch,
                static_cast<float>(m_sampleRate), m_seed);
}

void AudioMixer::Render(float* out, int frames)
{
    if (!out || frames <= 0)
        return;
    std::fill(out, out + frames, 0.0f);
    const bool enabled = IsEnabled();
    AudioCommand command;
    while (m_commands.Pop(command))
        if (enabled)
            StartVoice(command);
    if (!enabled)
    {
        // Switched off: nothing carries over, so switching on again starts clean.
        for (Voice& v : m_voices)
            v.Stop();
        m_drone.Reset();
        m_appliedVolume = 0.0f;
        return;
    }

    for (Voice& v : m_voices)
        v.MixInto(out, frames);
    m_drone.MixInto(out, frames, static_cast<float>(m_sampleRate), SoundBank::Instance().Drone(),
                    m_droneLevel.load(std::memory_order_relaxed), m_droneOn.load(std::memory_order_relaxed));

    const float target = MasterVolume();
    const float follow = 1.0f - std::exp(-1.0f / (VOLUME_GLIDE_TIME * static_cast<float>(m_sampleRate)));
    for (int f = 0; f < frames; ++f)
    {
        m_appliedVolume += (target - m_appliedVolume) * follow;
        out[f] = SoftClip(out[f] * m_appliedVolume);
    }
    if (target == 0.0f && m_appliedVolume < 1e-4f)
    {
        // At volume 0 the glide has ended: write true zeros, not a tail of tiny values.
        m_appliedVolume = 0.0f;
        std::fill(out, out + frames, 0.0f);
    }
}

} // namespace Platform::Audio
