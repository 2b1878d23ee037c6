#pragma once
#include "platform/audio/SoundRecipe.h"

namespace Platform::Audio
{

/// Plays a DroneRecipe: the continuous sound under the one-shots, following
/// the level and on/off state it is given each buffer. Audio thread only.
class DroneVoice
{
public:
    /// Adds `frames` samples onto `out`, moving towards the level and state given.
    void MixInto(float* out, int frames, float sampleRate, const DroneRecipe& recipe, float level, bool on);
    /// Back to silence at once (sound switched off).
    void Reset();

private:
    float m_phase = 0.0f;
    float m_wobble = 0.0f;
    /// Below zero until the first buffer, which starts it at the recipe's rest frequency.
    float m_frequency = -1.0f;
    float m_gain = 0.0f;
};

} // namespace Platform::Audio
