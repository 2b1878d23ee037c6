#pragma once
#include "platform/audio/SoundRecipe.h"

#include <array>
#include <cstdint>

namespace Platform::Audio
{

/// One playing one-shot sound: renders its recipe's partials sample by sample.
/// Audio thread only; no allocation.
class Voice
{
public:
    /// Starts `recipe` from its beginning. `seed` varies the noise of the partials that have any.
    void Start(const SoundRecipe& recipe, float gain, float pitch, float sampleRate, uint32_t seed);
    /// Stops at once.
    void Stop() { m_recipe = nullptr; }
    /// Whether samples are still to come.
    bool IsActive() const { return m_recipe != nullptr; }
    /// Samples played since Start: the voice's age, for stealing the oldest.
    uint32_t Age() const { return m_sample; }
    /// Adds `frames` samples of the sound onto `out`; stops itself at the end.
    void MixInto(float* out, int frames);

private:
    float ToneSample(int index, const Tone& tone, float localTime);

    const SoundRecipe* m_recipe = nullptr;
    float m_gain = 1.0f;
    float m_pitch = 1.0f;
    float m_sampleRate = 48000.0f;
    uint32_t m_sample = 0;
    uint32_t m_endSample = 0;
    uint32_t m_noise = 1;
    std::array<float, SoundRecipe::MAX_TONES> m_phase{};
    std::array<float, SoundRecipe::MAX_TONES> m_lastNoise{};
    std::array<float, SoundRecipe::MAX_TONES> m_highPass{};
};

} // namespace Platform::Audio
