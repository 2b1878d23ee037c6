/*
 * Builds one-shot recipes from a list of partials and maps a drone's level linearly to pitch and
 * loudness.
 */
#include "platform/audio/SoundRecipe.h"

#include <algorithm>

namespace Platform::Audio
{

SoundRecipe SoundRecipe::Of(std::initializer_list<Tone> tones)
{
    SoundRecipe r;
    for (const Tone& t : tones)
    {
        if (r.toneCount == MAX_TONES)
            break;
        r.tones[static_cast<size_t>(r.toneCount++)] = t;
        // The latest end counts, not the sum: partials at 0 + 0.1 s and 0.05 + 0.2 s give 0.25 s.
        r.length = std::max(r.length, t.start + t.duration);
    }
    return r;
}

float DroneRecipe::FrequencyFor(float level) const
{
    return restFrequency + (fullFrequency - restFrequency) * std::clamp(level, 0.0f, 1.0f);
}

float DroneRecipe::GainFor(float level, bool on) const
{
    return on ? restGain + (fullGain - restGain) * std::clamp(level, 0.0f, 1.0f) : 0.0f;
}

} // namespace Platform::Audio
