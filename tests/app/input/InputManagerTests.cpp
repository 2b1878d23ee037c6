/*
 * Feeds scripted touch and mouse frames to the input manager and checks the touches, pinch, flick
 * and filtered acceleration it reports. Each engine frame takes one scripted frame, the manager
 * updates its finger records from it, and the queries then read that state, so a test must step a
 * frame before it asks. Results are in pixels from the top left of a 1080 × 1920 screen, while
 * scripted frames count from the bottom; T() and P() convert. The derived fixtures switch to mouse
 * input or add a canvas for rectangle tests.
 */
#include "app/input/InputManager.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/input/Gesture.h"
#include "platform/input/ScriptedFrame.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/InputFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using BaseSystem::InputManager;
using BaseSystem::TouchState;
using Platform::ScriptedFrame;
using Platform::TouchPhase;
using Platform::Vec2;
using Platform::Vec3;

class InputManagerTest : public TestSupport::InputFixture
{
protected:
    /// The flick of the touch-record tests: (540, 400) down to (540, 1000) in 5 frames.
    void FlickDown(int finger = 0)
    {
        // Only queues the frames; the manager sees nothing of them until the test steps the
        // engine, once for each.
        for (const ScriptedFrame& f : Platform::Gesture::Flick(P(540, 400), P(540, 1000), 5, finger))
            Platform::Input::Scripted().PushFrame(f);
    }
    // Builds one frame with button 0 as left and 1 as right. The position goes in as it is,
    // counted from the bottom of the screen, unlike points made with P().
    static ScriptedFrame Mouse(bool left, bool right, float wheel = 0.0f, Vec2 at = {100, 100})
    {
        ScriptedFrame f;
        f.mouseHeld[0] = left;
        f.mouseHeld[1] = right;
        f.mouseScrollWheel = wheel;
        f.mousePosition = at;
        return f;
    }
};

TEST_F(InputManagerTest, IsCreatedOnceAsAPersistentServiceWithFourRecords)
{
    InputManager& again = InputManager::Create();
    EXPECT_EQ(&again, &Manager());
    EXPECT_EQ(Manager().GetGameObject().Name(), "InputManager");
    EXPECT_TRUE(Manager().GetGameObject().IsPersistent());
    for (int k = 0; k < InputManager::FINGER_COUNT; ++k)
    {
        ASSERT_NE(Manager().GetTouchInfoRecord(k), nullptr);
        EXPECT_EQ(Manager().GetTouchInfoRecord(k)->id(), k);
        EXPECT_EQ(Manager().GetTouchInfoRecord(k)->recentCapacity(), InputManager::RECORD_FRAME_SIZE);
    }
    // Valid ids run from 0 to 3; one past the end and one below zero give null instead of reading
    // outside the records.
    EXPECT_EQ(Manager().GetTouchInfoRecord(4), nullptr);
    EXPECT_EQ(Manager().GetTouchInfoRecord(-1), nullptr);
    EXPECT_EQ(Manager().GetCurrentTouchInfo(4), nullptr);
    EXPECT_EQ(Manager().FindRecentTouchInfo(-1, 0), nullptr);
    // The float nearest to 1/60, the share of a new reading that the acceleration filter takes in
    // each frame.
    EXPECT_FLOAT_EQ(InputManager::LOW_PASS_FILTER_FACTOR, 0.016666668f);
}

TEST_F(InputManagerTest, WithoutTouchesEverythingIsAtRest)
{
    m_engine.Frames(2);
    EXPECT_EQ(Manager().touchCount(), 0);
    EXPECT_EQ(Manager().GetTouchInfo(0), nullptr);
    EXPECT_EQ(Manager().GetFirstTouchInfoRecord(), nullptr);
    EXPECT_FALSE(Manager().isPinch());
    EXPECT_EQ(Manager().pinchRatio(), 1.0f);
    EXPECT_FALSE(Manager().IsFlick());
    EXPECT_EQ(Manager().GetFlickAngleType(4, false), -1);
    // Preset to a value other than zero, so the checks below show that a failed call clears both
    // outputs.
    Vec2 start(9, 9), end(9, 9);
    EXPECT_FALSE(Manager().GetFlickPosition(start, end));
    EXPECT_EQ(start, Vec2());
    EXPECT_EQ(end, Vec2());
}

TEST_F(InputManagerTest, ActiveTouchesAreListedByFingerIdAndTheLowestTwoPinch)
{
    Step({T(3, TouchPhase::Began, 100, 100), T(1, TouchPhase::Began, 400, 500)});
    ASSERT_EQ(Manager().touchCount(), 2);
    // The index counts active touches, not fingers: index 0 is finger 1 and index 1 is finger 3,
    // although finger 3 came first in the frame. The pointer is to the newest entry of that
    // finger's record.
    EXPECT_EQ(Manager().GetTouchInfo(0), &Manager().GetTouchInfoRecord(1)->FindRecentInfo(0));
    EXPECT_EQ(Manager().GetTouchInfo(1), &Manager().GetTouchInfoRecord(3)->FindRecentInfo(0));
    EXPECT_EQ(Manager().GetTouchInfo(0)->position(), Vec2(400, 500));
    EXPECT_EQ(Manager().GetTouchInfo(2), nullptr);
    EXPECT_TRUE(Manager().isPinch());
    // From (100, 100) to (400, 500) is 300 across and 400 down, so 500 along the diagonal.
    EXPECT_FLOAT_EQ(Manager().pinchStartLength(), 500.0f);
    EXPECT_TRUE(Manager().GetTouchInfoRecord(0)->FindRecentInfo(0).IsIllegal());
}

TEST_F(InputManagerTest, FingersBeyondTheFourthAreIgnored)
{
    // Ids 4, 7 and -1 have no record, which leaves finger 0 as the only touch.
    Step({T(4, TouchPhase::Began, 10, 10), T(0, TouchPhase::Began, 20, 20), T(7, TouchPhase::Began, 30, 30),
          T(-1, TouchPhase::Began, 40, 40)});
    EXPECT_EQ(Manager().touchCount(), 1);
    EXPECT_EQ(Manager().GetTouchInfo(0)->position(), Vec2(20, 20));
    // Fingers 1 to 3 arrive already moving, without a Began, and still count; finger 4 is dropped,
    // so five touches give four.
    Step({T(0, TouchPhase::Moved, 20, 20), T(1, TouchPhase::Moved, 20, 20), T(2, TouchPhase::Moved, 20, 20),
          T(3, TouchPhase::Moved, 20, 20), T(4, TouchPhase::Moved, 20, 20)});
    EXPECT_EQ(Manager().touchCount(), InputManager::FINGER_COUNT);
}

TEST_F(InputManagerTest, SpreadingTwoFingersFrom200To300PixelsGivesRatioOneAndAHalf)
{
    const auto pinch = Platform::Gesture::Pinch(P(540, 960), 200, 300, 3);
    struct Expect
    {
        float ratio, delta, current;
    };
    // The ratio is the current length over the start length, 250 / 200 = 1.25 and 300 / 200 = 1.5.
    // The delta is the change of the ratio since the frame before, so it is 0.25 both times.
    const Expect expected[] = {{1.0f, 0.0f, 200}, {1.25f, 0.25f, 250}, {1.5f, 0.25f, 300}};
    for (int i = 0; i < 3; ++i)
    {
        Step(pinch[static_cast<size_t>(i)]);
        EXPECT_TRUE(Manager().isPinch());
        EXPECT_FLOAT_EQ(Manager().pinchRatio(), expected[i].ratio) << "frame " << i;
        EXPECT_FLOAT_EQ(Manager().pinchDelta(), expected[i].delta) << "frame " << i;
        EXPECT_FLOAT_EQ(Manager().pinchCurrentLength(), expected[i].current) << "frame " << i;
        EXPECT_FLOAT_EQ(Manager().pinchStartLength(), 200.0f);
    }
    // Start length minus current length, 200 - 300, hence negative when the fingers spread.
    EXPECT_FLOAT_EQ(Manager().pinchLength(), -100.0f);

    // Finger 1 is absent from this frame. The ratio returns to 1 at once and the delta is 0, not
    // the drop of 0.5 from the last ratio.
    Step({T(0, TouchPhase::Moved, 390, 960)}); // one finger lifted
    EXPECT_FALSE(Manager().isPinch());
    EXPECT_EQ(Manager().pinchRatio(), 1.0f);
    EXPECT_EQ(Manager().pinchDelta(), 0.0f);
}

// Two touches on the same pixel have no start length; the pinch waits until
// they are apart instead of dividing by zero.
TEST_F(InputManagerTest, APinchStartsOnlyOnceTheFingersAreApart)
{
    Step({T(0, TouchPhase::Began, 500, 500), T(1, TouchPhase::Began, 500, 500)});
    EXPECT_FALSE(Manager().isPinch());
    EXPECT_EQ(Manager().pinchRatio(), 1.0f);
    // The first frame with a distance sets the start length, 550 - 450 = 100, so its own ratio is
    // still 1. The next frame is measured against it: 200 / 100 = 2.
    Step({T(0, TouchPhase::Moved, 450, 500), T(1, TouchPhase::Moved, 550, 500)});
    EXPECT_TRUE(Manager().isPinch());
    EXPECT_FLOAT_EQ(Manager().pinchStartLength(), 100.0f);
    EXPECT_EQ(Manager().pinchRatio(), 1.0f);
    Step({T(0, TouchPhase::Moved, 400, 500), T(1, TouchPhase::Moved, 600, 500)});
    EXPECT_FLOAT_EQ(Manager().pinchRatio(), 2.0f);
    EXPECT_TRUE(std::isfinite(Manager().pinchDelta()));
}

TEST_F(InputManagerTest, AFlickIsReportedOnlyInTheFrameTheFirstTouchEnds)
{
    FlickDown();
    // The stroke takes five frames and the touch ends in the last, so the first four must report
    // nothing.
    for (int i = 0; i < 4; ++i)
    {
        m_engine.Frame();
        EXPECT_FALSE(Manager().IsFlick()) << "frame " << i;
        EXPECT_EQ(Manager().GetFlickAngleType(4, false), -1) << "frame " << i;
    }
    m_engine.Frame();
    EXPECT_TRUE(Manager().IsFlick());
    // With four directions, 0 is to the right, as the mouse drag below shows, and 1 is down.
    EXPECT_EQ(Manager().GetFlickAngleType(4, false), 1);
    EXPECT_EQ(Manager().GetFlickAngleType(2, true), 1) << "downwards lies in the lower half-sector";
    Vec2 start, end;
    EXPECT_TRUE(Manager().GetFlickPosition(start, end));
    EXPECT_EQ(start, Vec2(540, 400));
    EXPECT_EQ(end, Vec2(540, 1000));

    // The script has run out, so the touch is gone and the flick of the frame before must not be
    // reported again.
    m_engine.Frame(); // released
    EXPECT_FALSE(Manager().IsFlick());
    EXPECT_FALSE(Manager().GetFlickPosition(start, end));
    EXPECT_EQ(start, Vec2());
}

TEST_F(InputManagerTest, AFastStrokeStillUnderwayIsNoFlickYet)
{
    Platform::Input::Scripted().PushFrames(Platform::Gesture::Swipe(P(100, 100), P(100, 1900), 10));
    m_engine.Frames(7);
    const auto* record = Manager().GetTouchInfoRecord(0);
    ASSERT_TRUE(record->FindRecentInfo(0).IsMoved());
    // The record by itself already calls this a flick while the finger is moving; the manager also
    // demands that the touch has ended, which is what keeps the next checks false.
    EXPECT_TRUE(record->IsFlick(InputManager::FLICK_FRAME, InputManager::FLICK_DISTANCE_RATE));
    EXPECT_FALSE(Manager().IsFlick());
    EXPECT_EQ(Manager().GetFlickAngleType(4, false), -1);
    Vec2 start, end;
    EXPECT_FALSE(Manager().GetFlickPosition(start, end));
    m_engine.Frames(3);
    EXPECT_TRUE(Manager().IsFlick());
}

TEST_F(InputManagerTest, TheFirstTouchIsTheLowestFingerWhateverBeganFirst)
{
    Step({T(2, TouchPhase::Began, 100, 100)});
    EXPECT_EQ(Manager().GetFirstTouchInfoRecord()->id(), 2);
    // Finger 2 began earlier and is listed first, yet finger 1 takes over as the first touch
    // because its id is lower.
    Step({T(2, TouchPhase::Moved, 100, 100), T(1, TouchPhase::Began, 900, 900)});
    EXPECT_EQ(Manager().GetFirstTouchInfoRecord()->id(), 1);
    // A touch whose start this manager never saw (it arrives already moving) comes first.
    Step({T(2, TouchPhase::Moved, 100, 100), T(1, TouchPhase::Moved, 900, 900),
          T(3, TouchPhase::Moved, 5, 5)});
    EXPECT_EQ(Manager().GetFirstTouchInfoRecord()->id(), 3);
}

TEST_F(InputManagerTest, OnlyTheFirstTouchsEndCounts)
{
    // Finger 1 flicks while finger 0 keeps resting: finger 0 is the first touch.
    auto flick = Platform::Gesture::Flick(P(540, 400), P(540, 1000), 5, 1);
    // Adds finger 0 to each frame: it begins together with finger 1 and then rests, even in the
    // frame where finger 1 ends. The phase is read from the flick's own touch at index 0 before
    // the new touch is appended.
    for (ScriptedFrame& f : flick)
        f.touches.push_back(
            {0, f.touches[0].phase == TouchPhase::Began ? TouchPhase::Began : TouchPhase::Stationary,
             P(100, 100)});
    for (const ScriptedFrame& f : flick)
        Step(f);
    // Finger 1's stroke is long enough to be a flick, so the refusal below comes from the rule
    // about the first touch and not from a weak stroke.
    EXPECT_TRUE(Manager().GetTouchInfoRecord(1)->IsFlick(InputManager::FLICK_FRAME,
                                                         InputManager::FLICK_DISTANCE_RATE));
    EXPECT_FALSE(Manager().IsFlick());
}

TEST_F(InputManagerTest, TheAccelerometerFilterStartsFromTheRealReadingAndBlendsBySixtieths)
{
    Platform::Input::Scripted().SetAcceleration({0.0f, -1.0f, 0.0f});
    m_engine.Frame();
    // A filter that began at zero would show about -0.017 here, a sixtieth of the reading, and
    // would need many frames to get to -1.
    EXPECT_EQ(Manager().GetLowPassAcceleration(), Vec3(0, -1, 0));
    m_engine.Frames(3);
    EXPECT_EQ(Manager().GetLowPassAcceleration(), Vec3(0, -1, 0));

    Platform::Input::Scripted().SetAcceleration({0.6f, -1.0f, 0.0f});
    m_engine.Frame();
    // The step from 0 to 0.6 moves the filtered value by a sixtieth of the difference, to 0.01.
    // The next frame adds a sixtieth of the remaining 0.59 and gives about 0.0198, while the true
    // reading is 0.6 at once.
    EXPECT_FLOAT_EQ(Manager().GetLowPassAcceleration().x, 0.6f * InputManager::LOW_PASS_FILTER_FACTOR);
    EXPECT_EQ(Manager().GetTrueAcceleration(), Vec3(0.6f, -1.0f, 0.0f));
    m_engine.Frame();
    const float f = InputManager::LOW_PASS_FILTER_FACTOR;
    const float once = 0.6f * f;
    EXPECT_FLOAT_EQ(Manager().GetLowPassAcceleration().x, once + (0.6f - once) * f);
}

class InputManagerMouseTest : public InputManagerTest
{
protected:
    // The switch to the desktop platform comes after the base set-up, so nothing done there can
    // undo it. From then on the mouse stands in for finger 0.
    void SetUp() override
    {
        InputManagerTest::SetUp();
        Platform::Application::SetPlatform(Platform::RuntimePlatform::LinuxDesktop);
    }
};

TEST_F(InputManagerMouseTest, TheLeftButtonDrivesRecordZero)
{
    struct Expect
    {
        bool held;
        int count;
        TouchState state;
    };
    // The mouse stays on one spot, yet the second held frame is Moved, not Stationary. The frame
    // of the release still counts one touch, as Ended; the record turns Illegal only in the frame
    // after.
    const Expect expected[] = {{true, 1, TouchState::Began},
                               {true, 1, TouchState::Moved},
                               {false, 1, TouchState::Ended},
                               {false, 0, TouchState::Illegal}};
    for (const Expect& e : expected)
    {
        Step(Mouse(e.held, false, 0.0f, {300, 1620}));
        EXPECT_EQ(Manager().touchCount(), e.count);
        EXPECT_EQ(Manager().GetTouchInfoRecord(0)->FindRecentInfo(0).state(), e.state);
    }
    EXPECT_EQ(Manager().GetTouchInfoRecord(0)->endedInfo().position(), Vec2()); // released since
}

TEST_F(InputManagerMouseTest, AClickWithinOneFrameCountsAsAPress)
{
    ScriptedFrame click;
    // Only the click is set and the button is not held, as when press and release fall between two
    // frames; the press must still be seen.
    click.mouseClicked[0] = true;
    click.mousePosition = Vec2(10, 1910);
    Step(click);
    EXPECT_EQ(Manager().touchCount(), 1);
    EXPECT_TRUE(Manager().GetTouchInfo(0)->IsBegan());
    // The height is turned round: 1920 - 1910 = 10 from the top.
    EXPECT_EQ(Manager().GetTouchInfo(0)->position(), Vec2(10, 10));
}

TEST_F(InputManagerMouseTest, TheWheelPinchesWhileAButtonIsHeld)
{
    Step(Mouse(false, true, 0.1f));
    EXPECT_TRUE(Manager().isPinch());
    // The wheel value is subtracted from the ratio: 1 - 0.1 = 0.9, then 0.9 + 0.3 = 1.2 in the
    // next frame. The right button alone is enough to pinch.
    EXPECT_FLOAT_EQ(Manager().pinchRatio(), 0.9f);
    EXPECT_FLOAT_EQ(Manager().pinchDelta(), -0.1f);
    Step(Mouse(false, true, -0.3f));
    EXPECT_FLOAT_EQ(Manager().pinchRatio(), 1.2f);
    EXPECT_FLOAT_EQ(Manager().pinchDelta(), 0.3f);
    // Without a button the wheel is ignored and the pinch ends, which also clears the ratio.
    Step(Mouse(false, false, 0.5f));
    EXPECT_FALSE(Manager().isPinch());
    EXPECT_EQ(Manager().pinchRatio(), 1.0f);
    EXPECT_EQ(Manager().pinchDelta(), 0.0f);
    Step(Mouse(true, false, 0.25f)); // a fresh pinch starts again from 1
    // 1 - 0.25, not 1.2 - 0.25: nothing carries over from the earlier pinch. The start length
    // stays 0 because no two fingers are involved.
    EXPECT_FLOAT_EQ(Manager().pinchRatio(), 0.75f);
    EXPECT_EQ(Manager().pinchStartLength(), 0.0f);
}

TEST_F(InputManagerMouseTest, AMouseDragIsAFlickToo)
{
    Platform::Input::Scripted().PushFrames(Platform::Gesture::MouseDrag(P(100, 960), P(700, 960), 5));
    // As with a touch, the fifth frame is the one that ends the stroke, here by letting go of the
    // button.
    m_engine.Frames(4);
    EXPECT_FALSE(Manager().IsFlick());
    m_engine.Frame();
    EXPECT_TRUE(Manager().IsFlick());
    EXPECT_EQ(Manager().GetFlickAngleType(4, false), 0);
    Vec2 start, end;
    ASSERT_TRUE(Manager().GetFlickPosition(start, end));
    EXPECT_EQ(start, Vec2(100, 960));
    EXPECT_EQ(end, Vec2(700, 960));
}

class InputManagerRectTest : public InputManagerTest
{
protected:
    void SetUp() override
    {
        InputManagerTest::SetUp();
        Platform::GameObject& canvas = Platform::GameObject::Create("Canvas");
        canvas.AddComponent<Platform::UI::Canvas>();
        m_canvas = &canvas;
    }
    /// A 200 × 100 rectangle whose centre sits `up` canvas units above the screen's centre.
    Platform::UI::RectTransform& Panel(float up, Vec2 pivot = {0.5f, 0.5f})
    {
        Platform::GameObject& panel = Platform::GameObject::Create("Panel");
        panel.GetTransform().SetParent(&m_canvas->GetTransform(), false);
        auto& rect = panel.AddComponent<Platform::UI::RectTransform>();
        rect.SetSizeDelta({200, 100});
        rect.SetPivot(pivot);
        // The anchored position places the pivot, not the centre, so it is shifted by the pivot's
        // distance from the middle. Pivot (0, 0) gives (-100, up - 50), and the centre is at (0,
        // up) again.
        rect.SetAnchoredPosition({(pivot.x - 0.5f) * 200, up + (pivot.y - 0.5f) * 100});
        return rect;
    }
    // Set in SetUp() and not owned here; Panel() needs it as the parent.
    Platform::GameObject* m_canvas = nullptr;
};

TEST_F(InputManagerRectTest, AUiRectangleMapsToTopLeftScreenPixels)
{
    // The centre is 960 + 300 = 1260 from the bottom, so the upper edge at 1310 lies 1920 - 1310 =
    // 610 from the top. The left edge is 540 - 100 = 440.
    const Platform::RectF expected(440, 610, 200, 100); // 1210..1310 from the bottom of 1920
    // The same place described through three pivots must give the same rectangle, so a mapping
    // that took the pivot for a corner or the centre would fail.
    for (Vec2 pivot : {Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(1, 0.25f)})
    {
        const Platform::RectF r = InputManager::UiRectToScreenSpace(Panel(300, pivot));
        EXPECT_NEAR(r.x, expected.x, 1e-3f) << pivot.x << "," << pivot.y;
        EXPECT_NEAR(r.y, expected.y, 1e-3f) << pivot.x << "," << pivot.y;
        EXPECT_FLOAT_EQ(r.width, expected.width);
        EXPECT_FLOAT_EQ(r.height, expected.height);
    }
}

TEST_F(InputManagerRectTest, AFlickCountsForARectangleOnlyWhenItStartedInside)
{
    Platform::UI::RectTransform& aroundStart = Panel(560); // 350..450 from the top: holds (540, 400)
    Platform::UI::RectTransform& aroundEnd = Panel(-40);   // 950..1050 from the top: holds only the end
    FlickDown();
    m_engine.Frames(4);
    // A start inside the rectangle does not bring the report forward: the touch must have ended
    // here too.
    EXPECT_FALSE(Manager().IsFlick(aroundStart));
    EXPECT_EQ(Manager().GetFlickAngleType(aroundStart, 4, false), -1);
    m_engine.Frame();
    EXPECT_TRUE(Manager().IsFlick());
    EXPECT_TRUE(Manager().IsFlick(aroundStart));
    EXPECT_EQ(Manager().GetFlickAngleType(aroundStart, 4, false), 1);
    // The same flick ends inside this panel but began outside it, so it is refused although the
    // manager reports a flick.
    EXPECT_FALSE(Manager().IsFlick(aroundEnd));
    EXPECT_EQ(Manager().GetFlickAngleType(aroundEnd, 4, false), -1);
}
