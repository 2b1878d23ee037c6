// The time wrapper reads and sets the frame clock.
#include "app/TimeWrapper.h"
#include "platform/core/time/Time.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

using namespace BaseSystem;

TEST(TimeWrapper, ForwardsToTheFrameClock)
{
    TestSupport::TestEngine engine;
    engine.Frames(3);
    EXPECT_EQ(TimeWrapper::frameCount(), Platform::Time::FrameCount());
    TimeWrapper::SetTimeScale(0.25f);
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 0.25f);
    // The fixed step and the maximum step stay at 0.02 s and a third of a second, though the time
    // scale has just been set to a quarter.
    EXPECT_FLOAT_EQ(TimeWrapper::fixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(TimeWrapper::maximumDeltaTime(), 1.0f / 3.0f);
}
