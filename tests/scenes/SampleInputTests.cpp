/*
 * Feeds scripted touches through the platform's input system and the app's input manager, then
 * checks what the input sample makes of them: a line for a flick, a text dump and marker
 * rectangles. A test pushes touches first and runs frames afterwards, because the input state
 * changes only as frames run. Two origins meet here: gestures, touches and lines count y from the
 * bottom, while the dump's "position" and the markers count it from the top.
 */
#include "app/input/InputManager.h"
#include "platform/core/engine/Engine.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/Screen.h"
#include "platform/input/Gesture.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/SceneLoader.h"
#include "scenes/GLDrawTest.h"
#include "scenes/SampleInput.h"
#include "scenes/SceneComponents.h"
#include "tests/support/AppFrame.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Platform;
using BaseSystem::InputManager;
using Pellora::GLDrawTest;
using Pellora::SampleInput;

namespace
{
class InputSample : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Pellora::RegisterSceneComponents();
        // The height is what turns y over: a touch at y = 900 is 1920 - 900 = 1020 from the top.
        Screen::SetSize(1080, 1920);
        Application::SetPlatform(RuntimePlatform::Android);
        // Creates the input manager that Input() dereferences without a check, so it comes before
        // anything that reads input.
        app = std::make_unique<TestSupport::AppFrame>();
        SceneLoader::Result r = SceneLoader::LoadSceneText("Scenes/SampleInputTest.json", R"({ "objects": [
            { "name": "Lines", "components": [ { "type": "Pellora.GLDrawTest", "m_mat": { "color": [1, 1, 1, 1] } } ] },
            { "name": "Sample", "components": [ { "type": "Pellora.SampleInput", "m_touchImage": "Images/TouchMarker",
                                                  "m_glDrawTest": "/Lines" } ] } ] })");
        ASSERT_TRUE(r.errors.empty()) << ::testing::PrintToString(r.errors);
        lines = GameObject::Find("Lines")->GetComponent<GLDrawTest>();
        // One frame without touches lets the new components run before a test scripts anything.
        engine.Frame();
    }
    // The platform is a process-wide setting, so the Android value must not reach the tests that
    // run later.
    void TearDown() override { Application::SetPlatform(RuntimePlatform::LinuxDesktop); }
    ScriptedInput& Script() { return engine->GetSystem<InputSystem>().UseScripted(); }
    const InputManager& Input() const { return *InputManager::instance(); }

    TestSupport::TestEngine engine;
    // Declared after the engine and so destroyed before it: its destructor destroys the engine's
    // objects, which needs the engine alive. `lines` dangles from then on.
    std::unique_ptr<TestSupport::AppFrame> app;
    GLDrawTest* lines = nullptr;
};
} // namespace

TEST_F(InputSample, AFlickBecomesLineZeroWithYTurnedUpward)
{
    // Gesture positions are the platform's: origin bottom-left, y up, like the line list.
    Script().PushFrames(Gesture::Flick({200, 400}, {700, 900}));
    // Five frames play the gesture up to the one that reports the flick; in the sixth the flick
    // flag is already off again, as the dump test shows.
    engine.Frames(5);
    ASSERT_EQ(lines->Lines().size(), 1u);
    EXPECT_EQ(lines->Lines()[0].start, Vec2(200, 400));
    EXPECT_EQ(lines->Lines()[0].end, Vec2(700, 900));

    Script().PushFrames(Gesture::Flick({900, 1500}, {300, 1200}));
    engine.Frames(5);
    ASSERT_EQ(lines->Lines().size(), 1u) << "the next flick replaces line 0";
    EXPECT_EQ(lines->Lines()[0].start, Vec2(900, 1500));
}

TEST_F(InputSample, TheDumpListsFlickPinchAndEveryFingersLatestSample)
{
    Script().PushFrames(Gesture::Flick({200, 400}, {700, 900}));
    engine.Frames(5);
    std::string text = SampleInput::DumpText(Input(), nullptr, Screen::Height());
    // Searching backwards from index 0 can only match at the start, so this is a "starts with"
    // check.
    EXPECT_EQ(text.rfind("IsFlick:True\nPinch\n\ttouchCount:", 0), 0u) << text;
    EXPECT_NE(text.find("\tisPinch:False\n\tpinchRatio:1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n\nRecord[0]\n\tid:0\n\tstate:Ended\n\ttime:"), std::string::npos) << text;
    EXPECT_NE(text.find("\tposition:(700.00, 1020.00)\n"), std::string::npos) << "top-left origin: " << text;
    EXPECT_NE(text.find("\tnativePosition:(700.00, 900.00)\n"), std::string::npos) << text;
    // A record without a finger is still listed, with id -1 and state Illegal.
    EXPECT_NE(text.find("Record[3]\n\tid:-1\n\tstate:Illegal\n"), std::string::npos) << text;

    engine.Frame();
    EXPECT_EQ(SampleInput::DumpText(Input(), nullptr, Screen::Height()).rfind("IsFlick:False\n", 0), 0u);
}

TEST_F(InputSample, MarkersGoUnderTouchingAndEndedFingersOnly)
{
    // From the top these fingers are at y = 1920 - 1820 = 100 and 1920 - 500 = 1420.
    Script().PushTouches({Touch{0, TouchPhase::Began, {100, 1820}}, Touch{2, TouchPhase::Began, {500, 500}}});
    engine.Frame();
    std::vector<RectF> rects = SampleInput::MarkerRects(Input(), 24, 20);
    ASSERT_EQ(rects.size(), 2u);
    // A 24 x 20 texture gives a marker of 120 x 100, so its corner lies 60 left of the finger and
    // 50 above it.
    EXPECT_EQ(rects[0], RectF(100 - 60, 100 - 50, 120, 100)) << "centred, five times the texture";
    EXPECT_EQ(rects[1], RectF(500 - 60, 1420 - 50, 120, 100));

    // Finger 0 is missing from this frame's touches and loses its marker at once; the one marker
    // left belongs to finger 2, which gets it for the frame of its end and no longer.
    Script().PushTouches({Touch{2, TouchPhase::Ended, {500, 500}}});
    engine.Frame();
    EXPECT_EQ(SampleInput::MarkerRects(Input(), 24, 20).size(), 1u) << "an ended touch still gets its marker";
    engine.Frame();
    EXPECT_TRUE(SampleInput::MarkerRects(Input(), 24, 20).empty());
}
