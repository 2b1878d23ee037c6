#include "platform/audio/HumVoice.h"

#include <algorithm>
#include <cmath>

namespace Platform::Audio
{

namespace
{
constexpr float TWO_PI = 6.28318530718f;
/// Seconds the pitch and loudness take to follow a change (a time constant).
constexpr float GLIDE_TIME = 0.06f;
/// The engine's "putt": a slow loudness wobble at a quarter of the fundamental.
constexpr float TREMOLO_RATIO = 0.25f;
constexpr float TREMOLO_DEPTH = 0.2f;
/// Harmonic weights of the hum and their sum, which keeps the peak near the gain.
constexpr float H2 = 0.5f, H3 = 0.3f, HARMONIC_SUM = 1.0f + H2 + H3;
} // namespace

float HumVoice::FrequencyFor(float speed)
{
    return BASE_HZ + (FULL_SPEED_HZ - BASE_HZ) * std::clamp(speed, 0.0f, 1.0f);
}

float HumVoice::GainFor(float speed, bool running)
{
    return running ? IDLE_GAIN + (FULL_SPEED_GAIN - IDLE_GAIN) * std::clamp(speed, 0.0f, 1.0f) : 0.0f;
}

void HumVoice::Reset()
{
    m_gain = 0.0f;
    m_phase = 0.0f;
    m_tremolo = 0.0f;
}

void HumVoice::MixInto(float* out, int frames, float sampleRate, float speed, bool running)
{
    const float targetFrequency = FrequencyFor(speed);
    const float targetGain = GainFor(speed, running);
    if (targetGain == 0.0f && m_gain < 1e-5f)
    {
        m_gain = 0.0f;
        return;
    }
    const float follow = 1.0f - std::exp(-1.0f / (GLIDE_TIME * sampleRate));
    for (int f = 0; f < frames; ++f)
    {
        m_frequency += (targetFrequency - m_frequency) * follow;
        m_gain += (targetGain - m_gain) * follow;
        m_phase += m_frequency / sampleRate;
        m_phase -= std::floor(m_phase);
        m_tremolo += m_frequency * TREMOLO_RATIO / sampleRate;
        m_tremolo -= std::floor(m_tremolo);
        float p = TWO_PI * m_phase;
        float tone = (std::sin(p) + H2 * std::sin(2.0f * p) + H3 * std::sin(3.0f * p)) / HARMONIC_SUM;
        float wobble = 1.0f - TREMOLO_DEPTH * 0.5f * (1.0f + std::sin(TWO_PI * m_tremolo));
        out[f] += tone * wobble * m_gain;
    }
}

} // namespace Platform::Audio
