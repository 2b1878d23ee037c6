// Pointers reach the UI only in a frame that routes them: the window session and
// the headless runner add the router, whichever input backend is active.
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiPointerRouter.h"
#include "tests/support/UiTestScene.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace Platform::UI;

TEST(UiPointerRouter, ScriptedClicksAndTapsPressAButtonOnceTheFrameRoutesPointers)
{
    TestSupport::UiTestScene ui;
    Image& image = ui.MakeImage("Next", ui.Root(), {200, 100});
    Button& button = image.GetGameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick().AddListener([&] { ++clicks; });
    // The middle of the 1080 × 1920 screen, and so of the button, which covers x 390 to 690 and y
    // 885 to 1035 in pixels.
    const Vec2 centre{540, 960};
    ScriptedInput& input = ui.engine->GetSystem<InputSystem>().UseScripted();
    auto click = [&]
    {
        ScriptedFrame down;
        down.mouseHeld[0] = true;
        down.mousePosition = centre;
        input.PushFrame(down);
        // The second frame has no button held, which makes the release that completes the click.
        input.PushFrame(ScriptedFrame{});
        ui.engine.Frames(3);
    };

    click();
    EXPECT_EQ(clicks, 0) << "no router, no pointers for the UI";

    // Called for its effect alone: asking for the system adds the router to the engine, and the
    // same click now arrives.
    ui.engine->GetSystem<UiPointerRouter>();
    click();
    EXPECT_EQ(clicks, 1);

    input.PushTouches({Touch{2, TouchPhase::Began, centre}});
    input.PushTouches({Touch{2, TouchPhase::Ended, centre}});
    ui.engine.Frames(3);
    EXPECT_EQ(clicks, 2);
    input.PushTouches({Touch{4, TouchPhase::Began, centre}});
    // Press and release must both hit the button. (10, 10) lies outside it, so the count stays at
    // 2.
    input.PushTouches({Touch{4, TouchPhase::Ended, {10, 10}}});
    ui.engine.Frames(3);
    EXPECT_EQ(clicks, 2) << "a finger lifted away from the button";
}

TEST(UiPointerRouter, APressAndAMoveInOneFrameCentreTheJoystickOnThePressAndSteerAtOnce)
{
    TestSupport::UiTestScene ui;
    Image& area = ui.MakeImage("Joystick", ui.Root(), {});
    area.GetRectTransform().StretchToParent();
    // Fully transparent, yet the area must still take the press.
    area.SetColor({0, 0, 0, 0});
    RectTransform& base = ui.MakeRect("Background", area.GetGameObject(), {200, 200});
    RectTransform& knob = ui.MakeRect("Handle", base.GetGameObject(), {100, 100});
    Joystick& stick = area.GetGameObject().AddComponent<Joystick>();
    stick.SetParts(&base, &knob);
    ui.engine->GetSystem<UiPointerRouter>();
    ScriptedInput& input = ui.engine->GetSystem<InputSystem>().UseScripted();
    ui.engine.Frame();

    const Vec2 press{400, 600};
    ScriptedFrame frame;
    frame.mouseHeld[0] = true;
    // The press point is given apart from the current position, because one frame carries both the
    // press and the 90 pixel move that followed.
    frame.mousePressPosition = press;
    frame.mousePosition = press + Vec2{0, 90};
    input.PushFrame(frame);
    ui.engine.Frame();
    const RectF ring = base.ScreenRect();
    EXPECT_NEAR(ring.x + ring.width / 2, press.x, 1e-3f) << "the ring stays where the button went down";
    EXPECT_NEAR(ring.y + ring.height / 2, press.y, 1e-3f);
    // The ring is 200 units, or 300 pixels, wide, so full deflection is its radius of 150 pixels
    // and a 90 pixel move reads 0.6.
    EXPECT_NEAR(stick.Vertical(), 90.0f / 150.0f, 1e-4f) << "and the stick already steers";
    EXPECT_FLOAT_EQ(stick.Horizontal(), 0.0f);
}
