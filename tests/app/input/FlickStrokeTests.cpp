// The end of a stroke measured over its last quarter second: what a flick is to
// a person, fed one touch record frame by frame.
#include "app/input/FlickStroke.h"
#include "app/input/TouchInfoRecord.h"
#include "platform/input/Touch.h"
#include "tests/support/InputFixture.h"

#include <gtest/gtest.h>

#include <vector>

using BaseSystem::FlickStroke;
using BaseSystem::TouchInfoRecord;
using Platform::TouchPhase;
using Platform::Vec2;

namespace
{

struct StrokeCase
{
    const char* what;
    int moving;      ///< frames from the press to the last move
    float step;      ///< pixels a frame down the screen
    int still;       ///< frames held still before the release
    bool flick;      ///< at 5 % of the 2203-pixel diagonal: 110 pixels
    float expectedY; ///< the stroke's length when it is one
};

} // namespace

class FlickStrokeTest : public TestSupport::InputFixture
{
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        m_engine.Frame();
    }
    /// One frame: the record takes its sample and the stroke reads it, as the blade does.
    void Feed(TouchInfoRecord& record, FlickStroke& stroke, TouchPhase phase, float y)
    {
        m_engine.Frame();
        record.Update(phase, P(540, y));
        stroke.Feed(&record);
    }
};

TEST_F(FlickStrokeTest, AStrokeIsMeasuredOverItsLastQuarterSecondWhateverItsPaceAndAHeldOneIsNone)
{
    const StrokeCase cases[] = {
        {"two frames, quick", 2, 90.0f, 0, true, 180.0f},
        {"slow and long: the last quarter second", 40, 8.0f, 0, true, 8.0f * 14.0f},
        {"too slow to be thrown", 40, 5.0f, 0, false, 0.0f},
        {"moved, then held still a while", 10, 40.0f, 20, false, 0.0f},
        {"a tap", 0, 0.0f, 1, false, 0.0f},
    };
    for (const StrokeCase& c : cases)
    {
        TouchInfoRecord record(0, 5);
        FlickStroke stroke;
        float y = 200.0f;
        Feed(record, stroke, TouchPhase::Began, y);
        for (int i = 0; i < c.moving; ++i)
            Feed(record, stroke, TouchPhase::Moved, y += c.step);
        for (int i = 0; i < c.still; ++i)
            Feed(record, stroke, TouchPhase::Stationary, y);
        EXPECT_FALSE(stroke.Ended()) << c.what;
        Feed(record, stroke, TouchPhase::Ended, y);
        ASSERT_TRUE(stroke.Ended()) << c.what;
        Vec2 start, end;
        EXPECT_EQ(stroke.Release(0.05f, start, end), c.flick) << c.what;
        if (c.flick)
        {
            EXPECT_NEAR(end.y - start.y, c.expectedY, 1.0f) << c.what;
            EXPECT_NEAR(end.x - start.x, 0.0f, 1e-3f) << c.what;
        }
        // The next frame without a touch: nothing ends, nothing is left over.
        m_engine.Frame();
        record.UpdateReleased();
        stroke.Feed(&record);
        EXPECT_FALSE(stroke.Ended());
        EXPECT_FALSE(stroke.Release(0.0f, start, end)) << c.what;
    }
}
