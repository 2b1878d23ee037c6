/*
 * Pins down how scripted input becomes the per-frame state a game reads. The ScriptedInput tests
 * queue frames that say what is held or clicked and poll them into one reused InputFrame, checking
 * the press and release edges that come out. The Gesture tests check the frame lists that touch
 * gestures expand into, and send a mouse drag through the same queue. The InputSystem tests go the
 * whole way: a frame is queued, Engine::RunFrame polls it and the static Input facade reads the
 * result, so a queued frame shows nothing until the engine has run.
 */
#include "platform/core/engine/Engine.h"
#include "platform/core/runtime/Log.h"
#include "platform/input/Gesture.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace
{

// Fills the caller's frame in place and also returns a copy, which the callers here ignore. They
// hand the same frame to each poll of a test, so values that carry over are checked on the object
// that held them before.
InputFrame PollOnce(ScriptedInput& input, InputFrame& frame)
{
    input.Poll(frame);
    return frame;
}

// Gives only the level of the two buttons, never an edge: down and up have to be worked out by the
// backend from one frame to the next.
ScriptedFrame Held(bool left, bool right = false)
{
    ScriptedFrame f;
    f.mouseHeld[0] = left;
    f.mouseHeld[1] = right;
    return f;
}

} // namespace

TEST(ScriptedInput, PressAndReleaseFollowFromHeldChanges)
{
    ScriptedInput input;
    InputFrame frame;
    input.PushFrame(Held(true));
    input.PushFrame(Held(true));
    input.PushFrame(Held(false));

    struct Expect
    {
        bool down, held, up;
    };
    // Three frames are queued but four rows are polled. The last row runs on an empty queue and
    // shows that a release is reported for one frame only.
    const Expect expected[] = {
        {true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}};
    for (const Expect& e : expected)
    {
        PollOnce(input, frame);
        EXPECT_EQ(frame.mouseDown[0], e.down);
        EXPECT_EQ(frame.mouseHeld[0], e.held);
        EXPECT_EQ(frame.mouseUp[0], e.up);
        EXPECT_FALSE(frame.mouseHeld[1]);
    }
}

TEST(ScriptedInput, AClickWithinOneFramePressesAndReleasesWithoutHolding)
{
    ScriptedInput input;
    InputFrame frame;
    ScriptedFrame click;
    // Uses mouseClicked because a press and release inside one frame leaves no change in the held
    // level to derive edges from. Both edges must then appear in the same poll.
    click.mouseClicked[1] = true;
    input.PushFrame(click);
    PollOnce(input, frame);
    EXPECT_TRUE(frame.mouseDown[1]);
    EXPECT_TRUE(frame.mouseUp[1]);
    EXPECT_FALSE(frame.mouseHeld[1]);
}

TEST(ScriptedInput, MousePositionAndAccelerometerCarryOverWhileAxesAndTouchesDoNot)
{
    ScriptedInput input;
    InputFrame frame;
    ScriptedFrame first;
    first.mousePosition = Vec2(10, 20);
    first.acceleration = Vec3(0.5f, 0, -0.5f);
    first.horizontal = 1.0f;
    first.mouseScrollWheel = 0.1f;
    first.touches.push_back({0, TouchPhase::Began, {1, 2}});
    input.PushFrame(first);
    PollOnce(input, frame);
    EXPECT_EQ(frame.touches.size(), 1u);
    EXPECT_FLOAT_EQ(frame.horizontal, 1.0f);

    PollOnce(input, frame); // queue empty
    // Touches, axes and the wheel count for one frame and fall back to nothing, while the pointer
    // and the accelerometer keep their last reading when no new frame arrives.
    EXPECT_TRUE(frame.touches.empty());
    EXPECT_EQ(frame.mousePosition, Vec2(10, 20));
    EXPECT_EQ(frame.acceleration, Vec3(0.5f, 0, -0.5f));
    EXPECT_EQ(frame.horizontal, 0.0f);
    EXPECT_EQ(frame.mouseScrollWheel, 0.0f);
}

TEST(ScriptedInput, ClearingTheQueueStillReleasesAHeldButton)
{
    ScriptedInput input;
    InputFrame frame;
    input.PushFrame(Held(true));
    // The second held frame is still queued when Clear runs, since only one poll comes before it.
    // Without it the queue would be empty anyway and the zero count would prove nothing.
    input.PushFrame(Held(true));
    PollOnce(input, frame);
    input.Clear();
    EXPECT_EQ(input.PendingFrames(), 0u);
    // With no frame left to read, the button counts as not held. Set against the held state of the
    // poll before, that gives the release, so dropping a script cannot leave a button stuck down.
    PollOnce(input, frame);
    EXPECT_TRUE(frame.mouseUp[0]);
    EXPECT_FALSE(frame.mouseHeld[0]);
}

TEST(Gesture, FlickBeginsMovesAndEndsAtTheTargetInTheGivenFrames)
{
    const auto frames = Gesture::Flick({100, 1000}, {100, 500}, 5, 2);
    ASSERT_EQ(frames.size(), 5u);
    const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved, TouchPhase::Moved,
                                 TouchPhase::Ended};
    // Five frames make four steps, so y moves by (500 - 1000) / 4 = -125 each time. The lifting
    // frame is one of the five and already sits on the target.
    const float ys[] = {1000, 875, 750, 625, 500};
    for (size_t i = 0; i < frames.size(); ++i)
    {
        ASSERT_EQ(frames[i].touches.size(), 1u);
        EXPECT_EQ(frames[i].touches[0].fingerId, 2);
        EXPECT_EQ(frames[i].touches[0].phase, phases[i]) << "frame " << i;
        EXPECT_FLOAT_EQ(frames[i].touches[0].position.y, ys[i]) << "frame " << i;
        EXPECT_FLOAT_EQ(frames[i].touches[0].position.x, 100);
    }
}

TEST(Gesture, SwipeRestsAtTheEndBeforeLifting)
{
    // Four travelling frames and three resting ones make seven. Index 3 is the last Moved frame
    // and already at the end point; 4 and 5 stay there and 6 lifts there, so the finger has no
    // movement left on release.
    const auto frames = Gesture::Swipe({0, 0}, {300, 0}, 4, 3);
    ASSERT_EQ(frames.size(), 7u);
    EXPECT_EQ(frames[3].touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(frames[4].touches[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(frames[5].touches[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(frames[6].touches[0].phase, TouchPhase::Ended);
    for (size_t i = 3; i < frames.size(); ++i)
        EXPECT_EQ(frames[i].touches[0].position, Vec2(300, 0));
}

TEST(Gesture, PinchSpreadsTwoFingersAndLiftsBoth)
{
    const auto frames = Gesture::Pinch({500, 500}, 200, 300, 3);
    ASSERT_EQ(frames.size(), 4u);
    // Three frames spread the fingers from 200 to 300 in steps of 50, and a fourth lifts them at
    // the final distance. Unlike in Flick, the lifting frame comes on top of the count asked for.
    const float distances[] = {200, 250, 300, 300};
    const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved, TouchPhase::Ended};
    for (size_t i = 0; i < frames.size(); ++i)
    {
        ASSERT_EQ(frames[i].touches.size(), 2u);
        const Touch& a = frames[i].touches[0];
        const Touch& b = frames[i].touches[1];
        EXPECT_EQ(a.fingerId, 0);
        EXPECT_EQ(b.fingerId, 1);
        EXPECT_EQ(a.phase, phases[i]);
        EXPECT_EQ(b.phase, phases[i]);
        EXPECT_FLOAT_EQ(Vec2::Distance(a.position, b.position), distances[i]) << "frame " << i;
        EXPECT_EQ((a.position + b.position) * 0.5f, Vec2(500, 500));
    }
}

TEST(Gesture, MouseDragHoldsUntilTheLastFrame)
{
    ScriptedInput input;
    InputFrame frame;
    input.PushFrames(Gesture::MouseDrag({0, 0}, {90, 0}, 4));
    const bool down[] = {true, false, false, false};
    const bool up[] = {false, false, false, true};
    // Four frames make three steps of 90 / 3 = 30. The button is already up in the last frame, so
    // the release is read at the end point itself.
    const float xs[] = {0, 30, 60, 90};
    for (int i = 0; i < 4; ++i)
    {
        PollOnce(input, frame);
        EXPECT_EQ(frame.mouseDown[0], down[i]) << "frame " << i;
        EXPECT_EQ(frame.mouseUp[0], up[i]) << "frame " << i;
        EXPECT_FLOAT_EQ(frame.mousePosition.x, xs[i]) << "frame " << i;
    }
}

TEST(InputSystem, TheFacadeReadsWhatTheBackendGaveAtTheStartOfTheFrame)
{
    Engine engine;
    ScriptedInput& scripted = Input::Scripted();
    ScriptedFrame f;
    // The finger ids are neither in order nor equal to their indices, which shows that GetTouch
    // takes a place in the list and not a finger id.
    f.touches = {{3, TouchPhase::Began, {10, 20}}, {1, TouchPhase::Moved, {30, 40}}};
    f.mouseHeld[0] = true;
    f.mousePosition = Vec2(7, 8);
    f.vertical = -1.0f;
    f.mouseScrollWheel = 0.25f;
    f.acceleration = Vec3(0, -1, 0);
    scripted.PushFrame(f);

    EXPECT_EQ(Input::TouchCount(), 0); // nothing polled yet
    engine.RunFrame(1.0f / 60.0f);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(1).position, Vec2(30, 40));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), Vec2(7, 8));
    EXPECT_EQ(Input::GetAxis("Vertical"), -1.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.25f);
    EXPECT_EQ(Input::Acceleration(), Vec3(0, -1, 0));

    // Nothing is queued for this frame: the touches go, and the button held in the frame before
    // turns into a release.
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST(InputSystem, MisuseIsLoggedAndReadsAsNothing)
{
    Engine engine;
    LogCapture log;
    // The errors below are provoked on purpose, so they are kept off the console. The checks
    // before the echo is switched back on are EXPECTs, which do not leave the test early and skip
    // that step.
    Log::SetEchoToStderr(false);
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
    EXPECT_FALSE(Input::GetMouseButton(5));
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    // Asked a second time so that the count of one below proves the message is not repeated.
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    Log::SetEchoToStderr(true);
    EXPECT_EQ(log.Count(LogLevel::Error, "TouchCount"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "mouse button 5"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "'Jump'"), 1); // once per name, not once per frame
}

TEST(InputSystem, ANewBackendStartsFromAnEmptyFrame)
{
    Engine engine;
    InputSystem& system = engine.GetSystem<InputSystem>();
    Input::Scripted().PushTouches({{0, TouchPhase::Began, {1, 1}}});
    engine.RunFrame(1.0f / 60.0f);
    ASSERT_EQ(Input::TouchCount(), 1);

    struct Fixed : InputBackend
    {
        void Poll(InputFrame& frame) override
        {
            frame = InputFrame{};
            frame.horizontal = 0.5f;
        }
    };
    // Swapping the backend empties the current frame at once: the touch read just above is gone
    // before another frame has run.
    system.SetBackend(std::make_unique<Fixed>());
    EXPECT_EQ(Input::TouchCount(), 0);
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.5f);

    // Asking for the scripted backend again swaps the device backend out.
    Input::Scripted();
    // The scripted queue is empty here, so the 0.5 from the other backend must not linger on the
    // axis.
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}
