#pragma once
#include <cstdint>

namespace BaseSystem
{

/// The frame clock as the app reads it: forwards one for one to the platform's.
class TimeWrapper
{
public:
    static float time();
    static float timeSinceLevelLoad();
    static float deltaTime();
    static float fixedTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float v);
    static float maximumDeltaTime();
    static float smoothDeltaTime();
    static float timeScale();
    static void SetTimeScale(float v);
    static uint64_t frameCount();
    static uint64_t renderedFrameCount();
    static float realtimeSinceStartup();
    static int captureFramerate();
    static void SetCaptureFramerate(int v);
};

} // namespace BaseSystem
