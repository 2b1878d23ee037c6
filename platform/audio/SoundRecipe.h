#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>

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

    /// A recipe of these partials (the first MAX_TONES), its length set.
    static SoundRecipe Of(std::initializer_list<Tone> tones);
};

/// A continuous tone whose pitch and loudness follow a level of 0..1 (an
/// engine's hum): a fundamental with two harmonics and a slow loudness wobble,
/// gliding smoothly when the level jumps. Hertz, seconds, linear gains.
struct DroneRecipe
{
    float restFrequency = 0.0f; ///< the fundamental at level 0
    float fullFrequency = 0.0f; ///< the fundamental at level 1
    float restGain = 0.0f;      ///< loudness at level 0 while on
    float fullGain = 0.0f;      ///< loudness at level 1 while on
    float glideTime = 0.06f;    ///< time constant of the pitch and loudness following a change
    float wobbleRatio = 0.25f;  ///< wobble rate as a share of the fundamental
    float wobbleDepth = 0.2f;   ///< share of the loudness the wobble takes away at its deepest
    float harmonic2 = 0.0f;     ///< weights of the second and third harmonics (the fundamental's is 1)
    float harmonic3 = 0.0f;

    /// The fundamental for a level (clamped to 0..1).
    float FrequencyFor(float level) const;
    /// The loudness for a level while on; 0 while off.
    float GainFor(float level, bool on) const;
};

} // namespace Platform::Audio
