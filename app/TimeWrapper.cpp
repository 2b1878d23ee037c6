/*
 * Passes each call straight to the platform's Time class and holds no state, so a getter returns
 * what the platform reports at that moment and nothing is clamped or cached here. The three
 * setters write to that same shared clock, so a change made through them also reaches code that
 * reads Time directly.
 */
#include "app/TimeWrapper.h"

#include "platform/core/time/Time.h"

namespace BaseSystem
{

using Platform::Time;

// Reads GameTime; the other functions differ from their platform counterparts only in
// capitalisation.
float TimeWrapper::time()
{
    return Time::GameTime();
}
float TimeWrapper::timeSinceLevelLoad()
{
    return Time::TimeSinceLevelLoad();
}
float TimeWrapper::deltaTime()
{
    return Time::DeltaTime();
}
float TimeWrapper::fixedTime()
{
    return Time::FixedTime();
}
float TimeWrapper::fixedDeltaTime()
{
    return Time::FixedDeltaTime();
}
void TimeWrapper::SetFixedDeltaTime(float v)
{
    Time::SetFixedDeltaTime(v);
}
float TimeWrapper::maximumDeltaTime()
{
    return Time::MaximumDeltaTime();
}
float TimeWrapper::smoothDeltaTime()
{
    return Time::SmoothDeltaTime();
}
float TimeWrapper::timeScale()
{
    return Time::TimeScale();
}
void TimeWrapper::SetTimeScale(float v)
{
    Time::SetTimeScale(v);
}
uint64_t TimeWrapper::frameCount()
{
    return Time::FrameCount();
}
uint64_t TimeWrapper::renderedFrameCount()
{
    return Time::RenderedFrameCount();
}
float TimeWrapper::realtimeSinceStartup()
{
    return Time::RealtimeSinceStartup();
}
int TimeWrapper::captureFramerate()
{
    return Time::CaptureFramerate();
}
void TimeWrapper::SetCaptureFramerate(int v)
{
    Time::SetCaptureFramerate(v);
}

} // namespace BaseSystem
