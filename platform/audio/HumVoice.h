#pragma once

namespace Platform::Audio
{

/// The mower's engine hum: a continuous tone whose pitch and loudness follow
/// the mower's speed, gliding smoothly when the speed jumps. Audio thread only.
class HumVoice
{
public:
    /// Fundamental at rest and at full speed, in hertz.
    static constexpr float BASE_HZ = 58.0f;
    static constexpr float FULL_SPEED_HZ = 128.0f;
    /// Loudness at rest (engine idling) and at full speed, while a round runs.
    static constexpr float IDLE_GAIN = 0.05f;
    static constexpr float FULL_SPEED_GAIN = 0.14f;

    /// The fundamental for a speed share (0 at rest, 1 at full speed; clamped).
    static float FrequencyFor(float speed);
    /// The loudness for a speed share while running; 0 while not.
    static float GainFor(float speed, bool running);

    /// Adds `frames` samples onto `out`, moving towards the speed and running state given.
    void MixInto(float* out, int frames, float sampleRate, float speed, bool running);
    /// Back to silence at once (sound switched off).
    void Reset();

private:
    float m_phase = 0.0f;
    float m_tremolo = 0.0f;
    float m_frequency = BASE_HZ;
    float m_gain = 0.0f;
};

} // namespace Platform::Audio
