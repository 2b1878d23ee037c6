/*
 * Synthesises the drone sample by sample. Each buffer turns the level and on state into a target
 * pitch and gain, and the loop glides towards both, keeping phases and glide state between buffers
 * so the waveform runs on unbroken.
 */
#include "platform/audio/DroneVoice.h"

#include <cmath>

namespace Platform::Audio
{

namespace
{
constexpr float TWO_PI = 6.28318530718f;
} // namespace

void DroneVoice::Reset()
{
    // The frequency is kept, so the next fade-in starts from the last pitch.
    m_gain = 0.0f;
    m_phase = 0.0f;
    m_wobble = 0.0f;
}

void DroneVoice::MixInto(float* out, int frames, float sampleRate, const DroneRecipe& recipe, float level,
                         bool on)
{
    if (m_frequency < 0.0f)
        m_frequency = recipe.restFrequency;
    const float targetFrequency = recipe.FrequencyFor(level);
    const float targetGain = recipe.GainFor(level, on);
    // Only a faded-out drone is skipped; until then the loop runs on, so switching off fades
    // instead of cutting.
    if (targetGain == 0.0f && m_gain < 1e-5f)
    {
        m_gain = 0.0f;
        return;
    }
    // Share of the gap closed per sample: 0.06 s at 48000 Hz gives 1 - exp(-1/2880), about
    // 0.00035.
    const float follow = 1.0f - std::exp(-1.0f / (recipe.glideTime * sampleRate));
    // The harmonics' sum keeps the peak near the gain.
    const float harmonicSum = 1.0f + recipe.harmonic2 + recipe.harmonic3;
    for (int f = 0; f < frames; ++f)
    {
        m_frequency += (targetFrequency - m_frequency) * follow;
        m_gain += (targetGain - m_gain) * follow;
        m_phase += m_frequency / sampleRate;
        // Wrapped to 0..1, since a growing float would lose precision.
        m_phase -= std::floor(m_phase);
        m_wobble += m_frequency * recipe.wobbleRatio / sampleRate;
        m_wobble -= std::floor(m_wobble);
        float p = TWO_PI * m_phase;
        float tone =
            (std::sin(p) + recipe.harmonic2 * std::sin(2.0f * p) + recipe.harmonic3 * std::sin(3.0f * p)) /
            harmonicSum;
        float wobble = 1.0f - recipe.wobbleDepth * 0.5f * (1.0f + std::sin(TWO_PI * m_wobble));
        out[f] += tone * wobble * m_gain;
    }
}

} // namespace Platform::Audio
