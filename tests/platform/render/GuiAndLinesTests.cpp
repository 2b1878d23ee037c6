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
    const RectF rect{20, 40, 140, 60};
    passes.gui = [&]
    {
        if (GUI::Button(rect, "save"))
            ++pressed;
    };
    Frame();
    Mouse({90, 70}, true);
    Mouse({90, 70}, false);
    Frame();
    Platform::Image frame = Frame();
    DumpIfAsked("gui-button", frame);
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(Near(frame.At(25, 45), 0, 0, 0)) << "the button is drawn";

    Mouse({90, 130}, true);
    Mouse({90, 130}, false);
    Frame();
    Frame();
    EXPECT_EQ(pressed, 1);
}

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
    EXPECT_TRUE(Near(frame.At(WIDTH / 2, HEIGHT / 4), 0, 0, 0));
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
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

} // namespace
