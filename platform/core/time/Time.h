#pragma once
#include <cstdint>

namespace Platform
{

/// The frame clock. Read it anywhere on the main thread; the engine advances it.
/// Inside a physics step DeltaTime() is the step's length.
class Time
{
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float SmoothDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    /// Scaled game clock since start-up, in seconds.
    static float GameTime();
    static float UnscaledTime();
    static float RealtimeSinceStartup();
    static float TimeSinceLevelLoad();
    static float FixedTime();
    static float FixedDeltaTime();
    /// How far the game clock has gone past the last physics step, as a share
    /// of a step (0..1): where drawing stands between the last two steps.
    static float FixedStepFraction();
    static void SetFixedDeltaTime(float step);
    static float MaximumDeltaTime();
    static uint64_t FrameCount();
    static uint64_t RenderedFrameCount();
    static int CaptureFramerate();
    static void SetCaptureFramerate(int fps);

    static constexpr float DEFAULT_FIXED_DELTA = 0.02f;
    static constexpr float DEFAULT_MAXIMUM_DELTA = 1.0f / 3.0f;
};

} // namespace Platform
