#include "platform/core/time/Clock.h"

#include <algorithm>

namespace Platform
{

void Clock::AdvanceFrame(float realDelta)
{
    float unscaled = captureFramerate > 0 ? 1.0f / static_cast<float>(captureFramerate) : realDelta;
    if (unscaled < 0.0f)
        unscaled = 0.0f;
    realtime += realDelta;
    unscaledDeltaTime = unscaled;
    unscaledTime += unscaled;
    float clamped = std::min(unscaled, maximumDeltaTime);
    deltaTime = clamped * timeScale;
    time += deltaTime;
    smoothDeltaTime = frameCount == 0 ? deltaTime : smoothDeltaTime + (deltaTime - smoothDeltaTime) * 0.2f;
    ++frameCount;
}

bool Clock::FixedStepDue() const
{
    // A tiny tolerance keeps 50 steps per second of 1/60 s frames from drifting by float rounding.
    return fixedTime + fixedDeltaTime <= time + 1e-7;
}

} // namespace Platform
