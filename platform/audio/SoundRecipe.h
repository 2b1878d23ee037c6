#pragma once
#include "platform/audio/SoundId.h"

#include <array>
#include <cstdint>

namespace Platform::Audio
{

/// The shape of one synthesised partial.
enum class Wave : uint8_t
{
    Sine,
    Triangle,
    Noise, ///< white noise through a one-pole high-pass: the hiss of a cut
};

/// One partial of a sound: a tone (or noise) that starts at `start`, glides
/// from `frequency` to `frequencyEnd` over its `duration`, rises over `attack`
/// and then decays exponentially with time constant `decay`. Seconds and hertz.
struct Tone
{
    float start = 0.0f;
    float duration = 0.1f;
    float frequency = 440.0f;
    float frequencyEnd = 440.0f;
    float gain = 0.3f;
    Wave wave = Wave::Sine;
    float attack = 0.003f;
    float decay = 0.1f;
};

/// A one-shot sound as a handful of partials, made in code; no sample files.
struct SoundRecipe
{
    static constexpr int MAX_TONES = 6;

    std::array<Tone, MAX_TONES> tones{};
    int toneCount = 0;
    /// Seconds until the last partial has ended.
    float length = 0.0f;

    /// The recipe of a sound id (built once, read-only afterwards, safe on any thread).
    static const SoundRecipe& For(SoundId sound);
};

} // namespace Platform::Audio
