// Pointers reach the UI only in a frame that routes them: the window session and
// the headless runner add the router, whichever input backend is active.
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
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
    // A point on the button, shared by the mouse and the touches; {10, 10} further down lies
    // outside it.
    const Vec2 centre{540, 960};
    ScriptedInput& input = ui.engine->GetSystem<InputSystem>().UseScripted();
    // Plays one click as two scripted frames: the first holds the left button at the centre, the
    // second is a default frame, which lets it go. Three engine frames are run for the two pushed
    // ones, so both have been used up when the count is checked.
    auto click = [&]
    {
        ScriptedFrame down;
        down.mouseHeld[0] = true;
        down.mousePosition = centre;
        input.PushFrame(down);
        input.PushFrame(ScriptedFrame{});
        ui.engine.Frames(3);
    };

    click();
    EXPECT_EQ(clicks, 0) << "no router, no pointers for the UI";

    // Asking the engine for the system is enough to have it route; the same click that was lost
    // above now counts.
    ui.engine->GetSystem<UiPointerRouter>();
    click();
    EXPECT_EQ(clicks, 1);

    input.PushTouches({Touch{2, TouchPhase::Began, centre}});
    input.PushTouches({Touch{2, TouchPhase::Ended, centre}});
    ui.engine.Frames(3);
    EXPECT_EQ(clicks, 2);
    // A press that began on the button is not enough: finger 4 lifts elsewhere, so the count stays
    // at 2.
    input.PushTouches({Touch{4, TouchPhase::Began, centre}});
    input.PushTouches({Touch{4, TouchPhase::Ended, {10, 10}}});
    ui.engine.Frames(3);
    EXPECT_EQ(clicks, 2) << "a finger lifted away from the button";
}
