/*
 * Draws buttons, labels, textures and raw quads from inside a component's callbacks and checks the
 * resulting pixels. A test stores a lambda in `Passes`; running a frame makes the engine call it
 * in the GUI or post-render pass, and `Frame` hands back the picture. Mouse and touch states are
 * queued beforehand and taken up as frames run, so the order of pushes and frames decides what a
 * button sees. The camera clears to black, which makes any lit pixel the work of the pass under
 * test.
 */
#include "tests/support/RenderedScene.h"

#include "platform/core/data/ComponentRegistry.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Font.h"
#include "platform/render/GL.h"
#include "platform/render/GUI.h"
#include "platform/render/meshes/Material.h"

#include <functional>

using namespace Platform;
using PlatformTest::DumpIfAsked;
using PlatformTest::Near;

namespace
{

// A developer-scene component whose passes the test writes.
class Passes : public Component
{
public:
    // The lambdas capture the test's locals by reference, so those must live as long as frames are
    // run. An unset function is skipped, because calling an empty `std::function` throws.
    std::function<void()> gui;
    std::function<void()> postRender;
    void OnGUI() override
    {
        if (gui)
            gui();
    }
    void OnPostRender() override
    {
        if (postRender)
            postRender();
    }
};

class GuiAndLinesTest : public PlatformTest::RenderedScene
{
protected:
    Passes& MakePasses()
    {
        GameObject::Create("Camera").AddComponent<Camera>().SetBackgroundColor({0, 0, 0, 1});
        return GameObject::Create("Sample").AddComponent<Passes>();
    }
    // Takes pixels counted from the top left, as GUI rectangles are, and turns y over for the
    // input system, which counts from the bottom: 70 becomes HEIGHT - 70. Each call queues one
    // input frame.
    void Mouse(Vec2 topLeftPixels, bool held)
    {
        ScriptedFrame f;
        f.mousePosition = Vec2{topLeftPixels.x, HEIGHT - topLeftPixels.y};
        f.mouseHeld[0] = held;
        (*m_engine)->GetSystem<InputSystem>().UseScripted().PushFrame(f);
    }
};

TEST_F(GuiAndLinesTest, AGuiButtonReportsAPressAtItsCentreAndNotBesideIt)
{
    Passes& passes = MakePasses();
    int pressed = 0;
    // Spans x 20 to 160 and y 40 to 100, so its centre is (90, 70).
    const RectF rect{20, 40, 140, 60};
    passes.gui = [&]
    {
        if (GUI::Button(rect, "save"))
            ++pressed;
    };
    Frame();
    // Press and release are two queued frames, followed by two rendered ones. Together they must
    // count as a single press.
    Mouse({90, 70}, true);
    Mouse({90, 70}, false);
    Frame();
    Platform::Image frame = Frame();
    DumpIfAsked("gui-button", frame);
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(Near(frame.At(25, 45), 0, 0, 0)) << "the button is drawn";

    // 30 pixels below the button's lower edge at y = 100, so the count must stay at 1.
    Mouse({90, 130}, true);
    Mouse({90, 130}, false);
    Frame();
    Frame();
    EXPECT_EQ(pressed, 1);
}

// A pointer that rests where it was when the window opened, or a finger that
// lifted, highlights nothing; a mouse that moves onto a button does.
TEST_F(GuiAndLinesTest, AButtonIsHighlightedOnlyUnderAMouseThatMovedNeverUnderOneThatRestsOrALiftedFinger)
{
    Passes& passes = MakePasses();
    const RectF rect{20, 40, 140, 60};
    // The caption is empty so that the sampled pixel shows the button's fill and not a letter.
    passes.gui = [&] { GUI::Button(rect, ""); };
    auto fill = [&](const Platform::Image& frame) { return frame.At(30, 70).r; };
    ScriptedInput& input = (*m_engine)->GetSystem<InputSystem>().UseScripted();
    // The position is set before the first frame, so the pointer is over the button without ever
    // having moved there.
    input.SetMousePosition(Vec2{90, HEIGHT - 70.0f}); // over the button from the start
    Frame();
    const float resting = fill(Frame());

    // One pixel of travel is enough to count as a move.
    Mouse({91, 70}, false);
    Frame();
    const float hovered = fill(Frame());
    EXPECT_GT(hovered, resting + 0.05f) << "a mouse moved onto it highlights it";

    // The finger goes down and up at one point inside the button. The frames that follow outnumber
    // the two queued touch states, so the last picture is taken after the lift.
    input.PushTouches({Touch{1, TouchPhase::Began, Vec2{90, HEIGHT - 70.0f}}});
    input.PushTouches({Touch{1, TouchPhase::Ended, Vec2{90, HEIGHT - 70.0f}}});
    Frame();
    Frame();
    Frame();
    EXPECT_NEAR(fill(Frame()), resting, 0.02f) << "a lifted finger hovers nothing";
}

// Text laid out from a rectangle at the screen's left edge keeps clear of it: the
// same text drawn there and away from the edge shows the same ink, none cut off.
TEST_F(GuiAndLinesTest, ALabelAtTheScreensEdgeLosesNoneOfItsText)
{
    if (!Font::Default())
        GTEST_SKIP() << "the game font is not installed";
    Passes& passes = MakePasses();
    passes.gui = [&]
    {
        // A copy, so the larger font does not change the skin shared by other labels.
        GUIStyle style = GUI::Skin().label;
        style.fontSize = 30;
        GUI::Label(RectF{0, 0, 80, 60}, "IP", style);
        // Same text and same rectangle size, shifted by 90 pixels. The strips 0 to 80 and 90 to
        // 170 can therefore be compared directly.
        GUI::Label(RectF{90, 0, 80, 60}, "IP", style);
    };
    Frame();
    Platform::Image frame = Frame();
    DumpIfAsked("gui-label-edge", frame);
    auto ink = [&](int x0, int x1)
    {
        float sum = 0.0f;
        for (int y = 0; y < 60; ++y)
            for (int x = x0; x < x1; ++x)
                sum += frame.At(x, y).r;
        return sum;
    };
    const float away = ink(90, 170);
    // Without this floor two blank strips would count as equal and the test would pass with no
    // text drawn.
    ASSERT_GT(away, 20.0f);
    EXPECT_NEAR(ink(0, 80), away, away * 0.03f) << "the text at the edge is whole";
}

// No frame is running here, so there is no pass to draw into: the button must report no press and
// the label must simply return.
TEST_F(GuiAndLinesTest, GuiCallsOutsideAPassDoNothing)
{
    EXPECT_FALSE(GUI::IsActive());
    EXPECT_FALSE(GUI::Button(RectF{0, 0, 100, 100}, "load"));
    GUI::Label(RectF{0, 0, 100, 100}, "quiet");
}

TEST_F(GuiAndLinesTest, LabelsAndTexturesDrawOverTheScene)
{
    if (!Font::Default())
        GTEST_SKIP() << "the game font is not installed";
    Passes& passes = MakePasses();
    passes.gui = [&]
    {
        GUIStyle style = GUI::Skin().label;
        style.fontSize = 40;
        GUI::Label(RectF{0, 0, static_cast<float>(WIDTH), 100}, "IsFlick:False", style);
        GUI::DrawTexture(RectF{60, 200, 40, 40}, "Builtin/White");
    };
    Frame();
    Platform::Image frame = Frame();
    DumpIfAsked("gui-label", frame);
    int lit = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < WIDTH; ++x)
            lit += frame.At(x, y).r > 0.5f;
    EXPECT_GT(lit, 100);
    // The texture covers x 60 to 100 and y 200 to 240. This is its centre, and the next check lies
    // 20 pixels to its right.
    EXPECT_TRUE(Near(frame.At(80, 220), 1, 1, 1));
    EXPECT_TRUE(Near(frame.At(120, 220), 0, 0, 0));
}

TEST_F(GuiAndLinesTest, QuadsDrawnAfterRenderingUseTheZeroToOneProjection)
{
    Passes& passes = MakePasses();
    Material material;
    material.color = {1, 1, 0, 1};
    passes.postRender = [&]
    {
        // The projection is changed between push and pop, so that it does not stay behind for
        // later drawing.
        GL::PushMatrix();
        material.SetPass(0);
        GL::LoadOrtho();
        GL::Begin(GL::QUADS);
        GL::Color(Rgba::White());
        GL::Vertex3(0.25f, 0.25f, 0);
        GL::Vertex3(0.25f, 0.5f, 0);
        GL::Vertex3(0.75f, 0.5f, 0);
        GL::Vertex3(0.75f, 0.25f, 0);
        GL::End();
        GL::PopMatrix();
    };
    Platform::Image frame = Frame();
    DumpIfAsked("gl-quad", frame);
    // 0.25..0.5 up from the bottom is the lower middle of the picture.
    EXPECT_TRUE(Near(frame.At(WIDTH / 2, HEIGHT * 5 / 8), 1, 1, 0))
        << "white vertices times the yellow material";
    // The quad takes up 0.5 to 0.75 of the height from the top, so a quarter of the way down is
    // above it.
    EXPECT_TRUE(Near(frame.At(WIDTH / 2, HEIGHT / 4), 0, 0, 0));
    // Left of the quad, which starts at a quarter of the width.
    EXPECT_TRUE(Near(frame.At(WIDTH / 8, HEIGHT * 5 / 8), 0, 0, 0));
}

TEST_F(GuiAndLinesTest, UnbalancedMatrixCallsAreLoggedAndSurvived)
{
    LogCapture log;
    GL::PopMatrix();
    GL::Begin(12345);
    GL::Vertex3(0, 0, 0);
    GL::End();
    Material m;
    EXPECT_FALSE(m.SetPass(1));
    // Five calls are made but only three warnings may appear. The count has no text filter, so a
    // warning from anywhere else would fail it too.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

} // namespace
