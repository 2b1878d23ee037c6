/*
 * Plays scripted touches into a touch record, one engine frame per sample, and checks what it
 * keeps and what it concludes from it. The record holds the current, began and ended samples
 * beside a ring of recent ones whose last slot is the current sample. Swipe queries measure from
 * the start of the touch, while flick queries look back over the ring and need enough frames and
 * enough distance. The fixture's helpers run a frame before updating the record, so the order of
 * their calls is the order of the samples in time.
 */
#include "app/RenderManager.h"
#include "app/input/TouchInfoRecord.h"
#include "platform/core/time/Time.h"
#include "platform/input/Touch.h"
#include "tests/support/InputFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using BaseSystem::TouchInfo;
using BaseSystem::TouchInfoRecord;
using BaseSystem::TouchState;
using Platform::RectF;
using Platform::TouchPhase;
using Platform::Vec2;

namespace
{

constexpr int FLICK_FRAME = 5;
// The rate is a share of the screen diagonal: 0.05 of about 2203 pixels asks for roughly 110
// pixels of travel.
constexpr float FLICK_RATE = 0.05f;

// Compares the time as well as the positions, so two samples of a finger at rest still differ if
// they come from different frames. The floats are compared exactly because a shifted slot has to
// hold the very same values.
bool SameSample(const TouchInfo& a, const TouchInfo& b)
{
    return a.id() == b.id() && a.state() == b.state() && a.time() == b.time() &&
           a.position() == b.position() && a.appPosition() == b.appPosition() &&
           a.nativePosition() == b.nativePosition();
}

} // namespace

class TouchInfoRecordTest : public TestSupport::InputFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the frame below runs on its engine.
        InputFixture::SetUp();
        m_engine.Frame(); // the render manager's mapping is in place from the first frame on
    }

    /// Feeds the record one frame, on a frame of its own so each sample has its time.
    void Feed(TouchInfoRecord& record, TouchPhase phase, float x, float yFromTop)
    {
        m_engine.Frame();
        record.Update(phase, P(x, yFromTop));
    }
    // Plays one frame without a touch; the record then takes an illegal sample as its current one.
    void Release(TouchInfoRecord& record)
    {
        m_engine.Frame();
        record.UpdateReleased();
    }
};

TEST_F(TouchInfoRecordTest, ANewRecordHasNothingToReport)
{
    TouchInfoRecord record(2, 5);
    EXPECT_EQ(record.id(), 2);
    EXPECT_EQ(record.recentCapacity(), 5);
    EXPECT_TRUE(record.FindRecentInfo(0).IsIllegal());
    // The empty sample carries id -1, not the id 2 of the record that returned it.
    EXPECT_EQ(record.FindRecentInfo(0).id(), -1);
    EXPECT_EQ(record.GetSwipeAngleType(4, false), -1);
    // With nothing to measure the angle is 0, which is also the angle of a swipe to the right.
    // Only the sector query, with its -1, tells the two apart.
    EXPECT_EQ(record.GetSwipeRadian(), 0.0f);
    EXPECT_EQ(record.GetRecentDeltaDistance(3), 0.0f);
    EXPECT_FALSE(record.IsFlick(FLICK_FRAME, FLICK_RATE));
    EXPECT_EQ(record.GetFlickAngleType(4, FLICK_FRAME, FLICK_RATE, false), -1);
}

TEST_F(TouchInfoRecordTest, ASampleFlipsYAndCarriesTheFrameTimeAndAppPosition)
{
    TouchInfoRecord record(0, 5);
    Feed(record, TouchPhase::Began, 540, 400);
    const TouchInfo& s = record.currentInfo();
    EXPECT_EQ(s.id(), 0);
    EXPECT_TRUE(s.IsBegan());
    EXPECT_EQ(s.position(), Vec2(540, 400));
    // The native y counts from the bottom of the 1920 pixel screen: 1920 - 400 = 1520.
    EXPECT_EQ(s.nativePosition(), Vec2(540, 1520));
    EXPECT_EQ(s.x(), 540.0f);
    EXPECT_EQ(s.y(), 400.0f);
    EXPECT_EQ(s.time(), Platform::Time::GameTime());
    const Platform::Vec3 app = BaseSystem::RenderManager::ScreenToAppPosition({540, 400, 0});
    EXPECT_EQ(s.appPosition(), Vec2(app.x, app.y));
    EXPECT_NE(s.appPosition(), s.position()); // the mapping really ran (1080 px span 1184 units)
}

TEST_F(TouchInfoRecordTest, TheRingAdvancesOneSlotPerUpdateAndEndsInTheCurrentSample)
{
    TouchInfoRecord record(1, 5);
    struct Step
    {
        bool released;
        TouchPhase phase;
        TouchState state;
    };
    // Stationary is recorded as Moved and Canceled as Ended, so the record has fewer states than
    // there are phases. In the released steps the phase is a filler that is not read.
    const Step steps[] = {
        {false, TouchPhase::Began, TouchState::Began},      {false, TouchPhase::Moved, TouchState::Moved},
        {false, TouchPhase::Stationary, TouchState::Moved}, {false, TouchPhase::Ended, TouchState::Ended},
        {true, TouchPhase::Began, TouchState::Illegal},     {false, TouchPhase::Began, TouchState::Began},
        {false, TouchPhase::Canceled, TouchState::Ended},   {true, TouchPhase::Began, TouchState::Illegal},
    };
    float y = 100;
    for (const Step& step : steps)
    {
        // This has to be a copy, because the update below changes the ring that recentInfos refers
        // to.
        std::vector<TouchInfo> before = record.recentInfos();
        const bool began = !step.released && step.phase == TouchPhase::Began;
        if (step.released)
            Release(record);
        else
            Feed(record, step.phase, 300, y += 50);
        const std::vector<TouchInfo>& after = record.recentInfos();
        ASSERT_EQ(after.size(), 5u);
        EXPECT_EQ(record.currentInfo().state(), step.state);
        EXPECT_TRUE(SameSample(after.back(), record.currentInfo()));
        for (size_t i = 0; i + 1 < after.size(); ++i)
        {
            // A Began sample wipes the older slots, so no distance can reach back into the
            // previous touch. Any other step moves each slot one place towards the front, and the
            // oldest sample drops out.
            if (began)
                EXPECT_TRUE(after[i].IsIllegal()) << "a new touch starts from an empty ring";
            else
                EXPECT_TRUE(SameSample(after[i], before[i + 1])) << "slot " << i;
        }
    }
}

TEST_F(TouchInfoRecordTest, BeganAndEndedSamplesFollowTheTouch)
{
    TouchInfoRecord record(0, 5);
    Feed(record, TouchPhase::Began, 100, 100);
    EXPECT_TRUE(record.beganInfo().IsBegan());
    EXPECT_TRUE(record.endedInfo().IsIllegal());
    Feed(record, TouchPhase::Moved, 150, 100);
    // The began sample stays fixed while the finger moves, which is what lets a swipe be measured
    // from the start.
    EXPECT_EQ(record.beganInfo().position(), Vec2(100, 100));
    Feed(record, TouchPhase::Ended, 200, 100);
    EXPECT_TRUE(record.endedInfo().IsEnded());
    EXPECT_EQ(record.endedInfo().position(), Vec2(200, 100));
    EXPECT_EQ(record.beganInfo().position(), Vec2(100, 100));
    Release(record);
    // One released frame clears the began, ended and current samples together, although older
    // samples may still sit in the ring.
    EXPECT_TRUE(record.beganInfo().IsIllegal());
    EXPECT_TRUE(record.endedInfo().IsIllegal());
    EXPECT_TRUE(record.currentInfo().IsIllegal());
}

TEST_F(TouchInfoRecordTest, FindRecentInfoCountsBackFromTheNewestAndStopsAtTheOldest)
{
    TouchInfoRecord record(0, 5);
    Feed(record, TouchPhase::Began, 0, 10);
    for (int i = 1; i < 7; ++i)
        Feed(record, TouchPhase::Moved, 0, 10.0f + static_cast<float>(i));
    // Seven samples with y from 10 to 16 went into five slots, so 12 to 16 are left and 0 means
    // the newest.
    EXPECT_EQ(record.FindRecentInfo(0).y(), 16.0f);
    EXPECT_EQ(record.FindRecentInfo(1).y(), 15.0f);
    EXPECT_EQ(record.FindRecentInfo(4).y(), 12.0f);
    // An index past either end is held to the nearest slot instead of failing: 100 gives the
    // oldest sample and -3 the newest.
    EXPECT_TRUE(SameSample(record.FindRecentInfo(100), record.recentInfos().front()));
    EXPECT_TRUE(SameSample(record.FindRecentInfo(-3), record.recentInfos().back()));
    // Three samples back from 16 is 13, a distance of 3.
    EXPECT_FLOAT_EQ(record.GetRecentDeltaDistance(3), 3.0f);
}

TEST_F(TouchInfoRecordTest, ATouchOfFourFramesIsNeverAFlickHoweverFarItGoes)
{
    TouchInfoRecord record(0, 5);
    Feed(record, TouchPhase::Began, 540, 0);
    EXPECT_FALSE(record.IsFlick(FLICK_FRAME, FLICK_RATE));
    Feed(record, TouchPhase::Moved, 540, 900);
    EXPECT_FALSE(record.IsFlick(FLICK_FRAME, FLICK_RATE));
    Feed(record, TouchPhase::Moved, 540, 1800);
    EXPECT_FALSE(record.IsFlick(FLICK_FRAME, FLICK_RATE));
    // This is only the fourth sample, so one of the five slots is still empty, and a stroke across
    // the whole screen does not count.
    Feed(record, TouchPhase::Ended, 0, 1920);
    EXPECT_FALSE(record.IsFlick(FLICK_FRAME, FLICK_RATE));
    EXPECT_EQ(record.GetFlickAngleType(4, FLICK_FRAME, FLICK_RATE, false), -1);
    EXPECT_EQ(record.GetFlickRadian(FLICK_FRAME, FLICK_RATE), 0.0f);
}

TEST_F(TouchInfoRecordTest, AFiveFrameStrokeOfAFifthOfTheDiagonalIsADownwardFlick)
{
    TouchInfoRecord record(0, 5);
    // The stroke covers 600 pixels in four steps of 150. It becomes a flick only with the fifth
    // sample, which is why the loop below expects none yet.
    const float ys[] = {400, 550, 700, 850, 1000};
    Feed(record, TouchPhase::Began, 540, ys[0]);
    for (int i = 1; i < 4; ++i)
    {
        Feed(record, TouchPhase::Moved, 540, ys[i]);
        EXPECT_FALSE(record.IsFlick(FLICK_FRAME, FLICK_RATE)) << "frame " << i;
    }
    Feed(record, TouchPhase::Ended, 540, ys[4]);

    const float diagonal = std::sqrt(1080.0f * 1080.0f + 1920.0f * 1920.0f);
    EXPECT_NEAR(diagonal, 2202.9f, 0.1f);
    // Five frames back is held to the oldest of the five slots, four steps away: 600 / 2202.9 =
    // 0.272. That passes the rate of 0.05 and fails the 0.3 tried below.
    EXPECT_NEAR(record.GetRecentDeltaDistance(FLICK_FRAME) / diagonal, 0.272f, 0.0005f);
    EXPECT_TRUE(record.IsFlick(FLICK_FRAME, FLICK_RATE));
    EXPECT_FALSE(record.IsFlick(FLICK_FRAME, 0.3f));
    // Since y grows downwards here, a downward stroke points to +90 degrees, which is sector 1 of
    // 4.
    EXPECT_EQ(record.GetFlickAngleType(4, FLICK_FRAME, FLICK_RATE, false), 1);
    EXPECT_FLOAT_EQ(record.GetFlickDegree(FLICK_FRAME, FLICK_RATE), 90.0f);
    EXPECT_EQ(record.GetSwipeAngleType(4, false), 1);
    EXPECT_FLOAT_EQ(record.GetSwipeDegree(), 90.0f);
}

TEST_F(TouchInfoRecordTest, ALongerTouchMeasuresOnlyItsLastFourFrames)
{
    TouchInfoRecord record(0, 5);
    Feed(record, TouchPhase::Began, 100, 100);
    Feed(record, TouchPhase::Moved, 900, 100); // the fast part is early
    // The first round repeats x = 900, so after the release at 940 the ring holds 900, 910, 920,
    // 930 and 940. The jump from 100 to 900 has left it, and the 40 pixels that remain are about
    // 0.018 of the diagonal.
    for (int i = 0; i < 4; ++i)
        Feed(record, TouchPhase::Moved, 900.0f + static_cast<float>(i * 10), 100);
    Feed(record, TouchPhase::Ended, 940, 100);
    EXPECT_FLOAT_EQ(record.GetRecentDeltaDistance(FLICK_FRAME), 40.0f);
    EXPECT_FALSE(record.IsFlick(FLICK_FRAME, FLICK_RATE));
    EXPECT_EQ(record.GetSwipeAngleType(4, false), 0); // the swipe still sees the whole way right
}

TEST_F(TouchInfoRecordTest, TheRectangleTestIncludesItsEdgesAndLooksAtTheStart)
{
    TouchInfoRecord record(0, 5);
    Feed(record, TouchPhase::Began, 540, 400);
    for (int i = 1; i < 4; ++i)
        Feed(record, TouchPhase::Moved, 540, 400.0f + static_cast<float>(150 * i));
    Feed(record, TouchPhase::Ended, 540, 1000);

    struct Case
    {
        RectF rect;
        bool inside;
    };
    // The stroke itself is a valid flick in each row, so only the place of its start, (540, 400),
    // decides. The first rectangle ends at 440 + 100 = 540 and still counts; the third ends at
    // 539.9 and does not.
    const Case cases[] = {
        {{440, 300, 100, 200}, true},    // right edge on the start's x
        {{540, 400, 10, 10}, true},      // top-left corner on the start
        {{440, 300, 99.9f, 200}, false}, // a hair short of it
        {{0, 900, 1080, 200}, false},    // around the end, not the start
        {{0, 0, 1080, 1920}, true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(record.IsFlick(c.rect, FLICK_FRAME, FLICK_RATE), c.inside)
            << c.rect.x << "," << c.rect.y << " " << c.rect.width << "x" << c.rect.height;
        EXPECT_EQ(record.GetFlickAngleType(c.rect, 4, FLICK_FRAME, FLICK_RATE, false), c.inside ? 1 : -1);
    }
    // Half the diagonal is about 1101 pixels and the stroke has 600, so a rectangle over the whole
    // screen cannot help.
    EXPECT_FALSE(record.IsFlick(RectF(0, 0, 1080, 1920), FLICK_FRAME, 0.5f))
        << "no flick, whatever the rectangle";
}

TEST_F(TouchInfoRecordTest, AfterAsManyReleasesAsSlotsTheRingIsEmpty)
{
    TouchInfoRecord record(0, 5);
    Feed(record, TouchPhase::Began, 10, 10);
    Feed(record, TouchPhase::Moved, 20, 10);
    Feed(record, TouchPhase::Ended, 30, 10);
    // The ended sample starts in the last of five slots, and each release moves it one forward, so
    // after four it is in the first. The fifth pushes it out.
    for (int i = 0; i < 4; ++i)
        Release(record);
    EXPECT_FALSE(record.recentInfos().front().IsIllegal())
        << "one slot short: the ended sample is still there";
    Release(record);
    for (const TouchInfo& slot : record.recentInfos())
        EXPECT_TRUE(slot.IsIllegal());
}

TEST_F(TouchInfoRecordTest, ARingWithoutSlotsGetsOne)
{
    TouchInfoRecord record(0, 0);
    // A capacity of 0 is raised to 1, which keeps a slot for the current sample, and any lookup
    // ends there.
    EXPECT_EQ(record.recentCapacity(), 1);
    Feed(record, TouchPhase::Began, 10, 10);
    EXPECT_TRUE(SameSample(record.FindRecentInfo(3), record.currentInfo()));
}
