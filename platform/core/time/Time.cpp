/*
 * Gives game code static access to the running engine's Clock. Each call fetches that clock anew
 * through C(), so no time state is kept here, and the setters clamp their argument before storing
 * it. During a physics step, DeltaTime(), UnscaledDeltaTime() and GameTime() switch to the fixed
 * clock's values.
 */
#include "platform/core/time/Time.h"

#include "platform/core/engine/Engine.h"

namespace Platform
{

namespace
{
Clock& C()
{
    return Engine::Current().GetClock();
}
} // namespace

float Time::DeltaTime()
{
    return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime;
}
float Time::UnscaledDeltaTime()
{
    return C().inFixedStep ? C().fixedDeltaTime : C().unscaledDeltaTime;
}
float Time::SmoothDeltaTime()
{
    return C().smoothDeltaTime;
}
float Time::TimeScale()
{
    return C().timeScale;
}
void Time::SetTimeScale(float scale)
{
    C().timeScale = scale < 0.0f ? 0.0f : scale;
}
float Time::GameTime()
{
    return static_cast<float>(C().inFixedStep ? C().fixedTime : C().time);
}
float Time::UnscaledTime()
{
    return static_cast<float>(C().unscaledTime);
}
float Time::RealtimeSinceStartup()
{
    return static_cast<float>(C().realtime);
}
float Time::TimeSinceLevelLoad()
{
    // Subtracted in double, so only the small difference is rounded to float.
    return static_cast<float>(C().time - C().levelLoadTime);
}
float Time::FixedTime()
{
    return static_cast<float>(C().fixedTime);
}
float Time::FixedDeltaTime()
{
    return C().fixedDeltaTime;
}
float Time::FixedStepFraction()
{
    const Clock& c = C();
    if (c.inFixedStep || c.fixedDeltaTime <= 0.0f)
        return 1.0f;
    // In double: after hours of play the clocks are too large for a float's share of a step.
    const double share = (c.time - c.fixedTime) / static_cast<double>(c.fixedDeltaTime);
    // With time 1.05, fixedTime 1.04 and a step of 0.02 the share is about 0.5, halfway between
    // two steps.
    return static_cast<float>(share < 0.0 ? 0.0 : (share > 1.0 ? 1.0 : share));
}
void Time::SetFixedDeltaTime(float step)
{
    // The step must stay positive: adding steps of 0 to fixedTime would never bring it up to the
    // game clock.
    C().fixedDeltaTime = step > 0.0001f ? step : 0.0001f;
}
float Time::MaximumDeltaTime()
{
    return C().maximumDeltaTime;
}
uint64_t Time::FrameCount()
{
    return C().frameCount;
}
uint64_t Time::RenderedFrameCount()
{
    return C().renderedFrameCount;
}
int Time::CaptureFramerate()
{
    return C().captureFramerate;
}
void Time::SetCaptureFramerate(int fps)
{
    // 0 makes AdvanceFrame use the real frame length; 25 would make each frame 0.04 s long.
    C().captureFramerate = fps < 0 ? 0 : fps;
}
} // namespace Platform
