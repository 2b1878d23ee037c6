/*
 * Feeds hand-made SDL events to SdlInput and checks the frames it polls out. HandleEvent gathers
 * what happened between frames, with the window's pixel scale and framebuffer size passed along,
 * and Poll turns it into an InputFrame. One-frame facts such as a button going down, a wheel
 * movement or an ended touch are gone at the next Poll, while held buttons and resting fingers
 * persist. Positions come out in pixels with y counted from the bottom.
 */
#include "platform/window/SdlInput.h"

#include "platform/input/InputFrame.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace Platform;

namespace
{

constexpr int W = 720, H = 1280;

// Builds a touch event; x and y are fractions of the window from 0 to 1, with y counted downwards.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Builds a mouse button event; x and y are logical window units, which HandleEvent multiplies by
// its scale argument.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

TEST(SdlInput, FingersGetSmallIdsAndPhasesFromDownToUp)
{
    SdlInput input;
    InputFrame frame;
    input.HandleEvent(Finger(SDL_FINGERDOWN, 987654321, 0.25f, 0.75f), 1.0f, W, H);
    input.Poll(frame);
    ASSERT_EQ(frame.touches.size(), 1u);
    // SDL's finger id can be any large number, so the frame carries a small one, starting at 0.
    EXPECT_EQ(frame.touches[0].fingerId, 0);
    EXPECT_EQ(frame.touches[0].phase, TouchPhase::Began);
    // Normalised window coordinates, y down, become pixels with y up.
    EXPECT_FLOAT_EQ(frame.touches[0].position.x, 180.0f);
    // x is 0.25 × 720 = 180 and y is (1 - 0.75) × 1280 = 320.
    EXPECT_FLOAT_EQ(frame.touches[0].position.y, 320.0f);

    input.Poll(frame);
    ASSERT_EQ(frame.touches.size(), 1u);
    // A finger with no new event is still reported, as Stationary, because it is still down.
    EXPECT_EQ(frame.touches[0].phase, TouchPhase::Stationary);

    input.HandleEvent(Finger(SDL_FINGERDOWN, 55, 0.5f, 0.5f), 1.0f, W, H);
    input.HandleEvent(Finger(SDL_FINGERMOTION, 987654321, 0.3f, 0.75f), 1.0f, W, H);
    input.Poll(frame);
    ASSERT_EQ(frame.touches.size(), 2u);
    EXPECT_EQ(frame.touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(frame.touches[1].fingerId, 1);
    EXPECT_EQ(frame.touches[1].phase, TouchPhase::Began);

    input.HandleEvent(Finger(SDL_FINGERUP, 987654321, 0.3f, 0.75f), 1.0f, W, H);
    input.Poll(frame);
    ASSERT_EQ(frame.touches.size(), 2u);
    EXPECT_EQ(frame.touches[0].phase, TouchPhase::Ended);
    input.Poll(frame);
    ASSERT_EQ(frame.touches.size(), 1u) << "an ended finger is reported once";
    // The remaining finger keeps id 1 though it is now first in the list, so an id is not an
    // index.
    EXPECT_EQ(frame.touches[0].fingerId, 1);

    // The freed id is handed out again.
    input.HandleEvent(Finger(SDL_FINGERDOWN, 777, 0.1f, 0.1f), 1.0f, W, H);
    input.Poll(frame);
    // The new finger comes last despite its lower id: the list follows the order of touching down.
    EXPECT_EQ(frame.touches.back().fingerId, 0);
}

TEST(SdlInput, ATapWithinOneFrameIsStillSeenToBeginAndEnd)
{
    SdlInput input;
    InputFrame frame;
    input.HandleEvent(Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f), 1.0f, W, H);
    input.HandleEvent(Finger(SDL_FINGERUP, 9, 0.5f, 0.5f), 1.0f, W, H);
    input.Poll(frame);
    ASSERT_EQ(frame.touches.size(), 1u);
    // A touch has one phase per frame, so the end waits for the next Poll. Reporting Ended at once
    // would hide the beginning from code that looks for it.
    EXPECT_EQ(frame.touches[0].phase, TouchPhase::Began);
    input.Poll(frame);
    ASSERT_EQ(frame.touches.size(), 1u);
    EXPECT_EQ(frame.touches[0].phase, TouchPhase::Ended);
    input.Poll(frame);
    EXPECT_TRUE(frame.touches.empty());
}

TEST(SdlInput, MouseButtonsAndPositionsAreInFramebufferPixelsFromTheBottom)
{
    SdlInput input;
    InputFrame frame;
    // A high-DPI window: logical (100, 200) is pixel (200, H - 400).
    input.HandleEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200), 2.0f, W, H);
    input.Poll(frame);
    EXPECT_TRUE(frame.mouseDown[0]);
    EXPECT_TRUE(frame.mouseHeld[0]);
    EXPECT_FALSE(frame.mouseUp[0]);
    EXPECT_FLOAT_EQ(frame.mousePosition.x, 200.0f);
    EXPECT_FLOAT_EQ(frame.mousePosition.y, static_cast<float>(H - 400));
    input.Poll(frame);
    EXPECT_FALSE(frame.mouseDown[0]);
    // Only the down flag lasts a single frame; held stays true until the release event.
    EXPECT_TRUE(frame.mouseHeld[0]);
    input.HandleEvent(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 200), 2.0f, W, H);
    input.HandleEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 200), 2.0f, W, H);
    input.Poll(frame);
    EXPECT_TRUE(frame.mouseUp[0]);
    EXPECT_FALSE(frame.mouseHeld[0]);
    // Index 0 is the left button and 1 the right. Both changes fall between the same two polls and
    // must not mask each other.
    EXPECT_TRUE(frame.mouseDown[1]);

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Whole and precise steps are both set to the same amount, so the two fields agree.
    wheel.wheel.y = 2;
    wheel.wheel.preciseY = 2.0f;
    input.HandleEvent(wheel, 1.0f, W, H);
    input.Poll(frame);
    EXPECT_FLOAT_EQ(frame.mouseScrollWheel, 2.0f);
    input.Poll(frame);
    EXPECT_FLOAT_EQ(frame.mouseScrollWheel, 0.0f) << "wheel movement belongs to one frame";
}

TEST(SdlInput, APressAndAMoveWithinOneFrameKeepThePressPoint)
{
    SdlInput input;
    InputFrame frame;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 400;
    motion.motion.y = 300;
    input.HandleEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 300, 300), 1.0f, W, H);
    // The move comes after the press and before Poll, so a single stored position would lose the
    // point where the button went down.
    input.HandleEvent(motion, 1.0f, W, H);
    input.Poll(frame);
    EXPECT_TRUE(frame.mouseDown[0]);
    EXPECT_EQ(frame.mousePressPosition[0], Vec2(300.0f, static_cast<float>(H - 300)));
    EXPECT_EQ(frame.mousePosition, Vec2(400.0f, static_cast<float>(H - 300)));
    input.Poll(frame);
    // The button is still held here; only a fresh press sets the two points apart.
    EXPECT_EQ(frame.mousePressPosition[0], frame.mousePosition) << "no press, no separate press point";

    // A finger: Began where it touched down, then Moved to where it went within the frame.
    input.HandleEvent(Finger(SDL_FINGERDOWN, 5, 0.25f, 0.5f), 1.0f, W, H);
    input.HandleEvent(Finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f), 1.0f, W, H);
    input.Poll(frame);
    ASSERT_EQ(frame.touches.size(), 1u);
    EXPECT_EQ(frame.touches[0].phase, TouchPhase::Began);
    // Began reports 0.25 × 720 = 180 even though the finger has already moved on. The move to 360
    // is held back for the next Poll.
    EXPECT_FLOAT_EQ(frame.touches[0].position.x, 180.0f);
    input.Poll(frame);
    ASSERT_EQ(frame.touches.size(), 1u);
    EXPECT_EQ(frame.touches[0].phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(frame.touches[0].position.x, 360.0f);
    input.Poll(frame);
    EXPECT_EQ(frame.touches[0].phase, TouchPhase::Stationary);
}

TEST(SdlInput, OppositeKeysCancelOut)
{
    EXPECT_EQ(SdlInput::AxisFromKeys(false, false), 0.0f);
    EXPECT_EQ(SdlInput::AxisFromKeys(true, false), -1.0f);
    EXPECT_EQ(SdlInput::AxisFromKeys(false, true), 1.0f);
    // Both keys together give 0, so neither direction wins; the negative key is the first
    // argument.
    EXPECT_EQ(SdlInput::AxisFromKeys(true, true), 0.0f);
}

} // namespace
