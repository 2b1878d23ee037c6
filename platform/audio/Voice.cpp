/*
 * Renders one sound by summing the partials of its recipe, sample by sample. Start must come
 * first: it stores the recipe and clears the per-partial state. MixInto then carries one sample
 * counter across successive buffers and asks ToneSample for each partial sounding at that moment.
 * Past the end it drops the recipe pointer, which marks the voice free.
 */
#include "platform/audio/Voice.h"

#include <algorithm>
#include <cmath>

namespace Platform::Audio
{

namespace
{
constexpr float TWO_PI = 6.28318530718f;
/// Every partial fades out over its last few milliseconds, so none ends in a click.
constexpr float END_FADE = 0.004f;
/// One-pole high-pass coefficient for the noise partials (about 2.5 kHz at 48 kHz).
constexpr float NOISE_HIGH_PASS = 0.72f;
} // namespace

void Voice::Start(const SoundRecipe& recipe, float gain, float pitch, float sampleRate, uint32_t seed)
{
    // Only the address is kept, so the recipe must outlive the voice.
    m_recipe = &recipe;
    m_gain = gain;
    m_pitch = pitch > 0.0f ? pitch : 1.0f;
    m_sampleRate = sampleRate;
    m_sample = 0;
    // Rounded up to keep a fractional last sample: 0.045 s at 44100 Hz is 1984.5, so 1985 samples.
    m_endSample = static_cast<uint32_t>(std::ceil(recipe.length * sampleRate));
    // Xorshift turns zero into zero for ever, which would silence the hiss.
    m_noise = seed ? seed : 1u;
    m_phase.fill(0.0f);
    m_lastNoise.fill(0.0f);
    m_highPass.fill(0.0f);
}

float Voice::ToneSample(int index, const Tone& tone, float localTime)
{
    float envelope =
        localTime < tone.attack ? localTime / tone.attack : std::exp(-(localTime - tone.attack) / tone.decay);
    envelope *= std::min(1.0f, (tone.duration - localTime) / END_FADE);

    size_t i = static_cast<size_t>(index);
    float wave = 0.0f;
    if (tone.wave == Wave::Noise)
    {
        // xorshift: cheap, and the same seed gives the same hiss (offline renders repeat).
        m_noise ^= m_noise << 13;
        m_noise ^= m_noise >> 17;
        m_noise ^= m_noise << 5;
        float white = static_cast<float>(m_noise) * (2.0f / 4294967295.0f) - 1.0f;
        m_highPass[i] = NOISE_HIGH_PASS * (m_highPass[i] + white - m_lastNoise[i]);
        m_lastNoise[i] = white;
        wave = m_highPass[i];
    }
    else
    {
        float glide = tone.frequency + (tone.frequencyEnd - tone.frequency) * (localTime / tone.duration);
        // Phase is accumulated in cycles, so a gliding frequency bends without jumps. Pitch
        // changes the frequency but not the duration.
        m_phase[i] += glide * m_pitch / m_sampleRate;
        m_phase[i] -= std::floor(m_phase[i]);
        // The triangle runs from -1 at phase 0 through 0 at 0.25 to 1 at 0.5.
        wave = tone.wave == Wave::Sine ? std::sin(TWO_PI * m_phase[i])
                                       : 1.0f - 4.0f * std::fabs(m_phase[i] - 0.5f);
    }
    return wave * envelope * tone.gain;
}

void Voice::MixInto(float* out, int frames)
{
    if (!m_recipe)
        return;
    const SoundRecipe& recipe = *m_recipe;
    for (int f = 0; f < frames; ++f, ++m_sample)
    {
        if (m_sample >= m_endSample)
        {
            m_recipe = nullptr;
            return;
        }
        float time = static_cast<float>(m_sample) / m_sampleRate;
        float sum = 0.0f;
        for (int k = 0; k < recipe.toneCount; ++k)
        {
            const Tone& tone = recipe.tones[static_cast<size_t>(k)];
            float local = time - tone.start;
            if (local >= 0.0f && local < tone.duration)
                sum += ToneSample(k, tone, local);
        }
        out[f] += sum * m_gain;
    }
}

} // namespace Platform::Audio
