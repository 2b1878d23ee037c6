// The two characters that can stand in for the player's mower: the fencer
// and the spinning blade, steered through the joystick and the input manager.
#include "app/input/InputManager.h"
#include "game/mowers/PlayerFencerObj.h"
#include "game/mowers/RotatingBladePlObj.h"
#include "game/round/GameManager.h"
#include "main/AllComponents.h"
#include "platform/anim/Animator.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Screen.h"
#include "platform/core/time/Time.h"
#include "platform/input/Gesture.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/math/Quat.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/RectTransform.h"

#include "platform/ui/Joystick.h"
#include "tests/support/NpcTestWorld.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Platform;
using Pellora::GameManager;
using Pellora::RotatingBladePlObj;

namespace
{

// Serves as both the fixed physics step and the frame time, which is what makes one frame run one
// step.
constexpr float STEP = 0.02f;

// Builds a small world of a game manager, a canvas with a joystick, and whatever character the
// test passes to Load. Tests then set the stick and advance time one step at a time.
class AltPlayer : public ::testing::Test
{
protected:
    void SetUp() override { Time::SetFixedDeltaTime(STEP); }
    void Load(const std::string& objects)
    {
        // The fixed part ends in a comma, so `objects` must hold at least one JSON object, with
        // commas only between them.
        NpcTests::LoadObjects(R"(
            { "name": "GameManager", "components": [ { "type": "Pellora.GameManager" } ] },
            { "name": "Canvas", "components": [ { "type": "Platform.UI.Canvas" } ], "children": [
                { "name": "Joystick", "components": [ { "type": "Platform.UI.RectTransform" },
                                                      { "type": "Platform.UI.Joystick" } ] } ] },
            )" + objects);
        // Null until a scene is loaded, so a test has to call Load before it touches the stick.
        stick = GameObject::Find("Canvas/Joystick")->GetComponent<UI::Joystick>();
    }
    /// One frame that runs exactly one physics step.
    void Step() { engine.Frame(STEP); }

    TestSupport::TestEngine engine;
    UI::Joystick* stick = nullptr;
};

// The tests' numbers rest on these values: the resistance of 0.9 sets the decay of the spin, and
// the flick power of 0.01 with the mass of 2 sets the speed after a flick. With gravity off,
// nothing pulls the blade down.
const char* BLADE = R"({ "name": "Blade", "tag": "Player", "components": [
    { "type": "Platform.Rigidbody", "m_mass": 2, "m_useGravity": false, "m_freezeRotation": true },
    { "type": "Pellora.RotatingBladePlObj", "m_joystick": "/Canvas/Joystick", "m_resistance": 0.9,
      "m_flickPower": 0.01 } ] })";

} // namespace

TEST_F(AltPlayer, CirclingTheStickSpinsTheBladeAndTheSpinDecaysUntilItStopsInsideTwoDegreesPerSecond)
{
    Load(BLADE);
    Step();
    RotatingBladePlObj* blade = GameObject::Find("Blade")->GetComponent<RotatingBladePlObj>();
    Transform& t = GameObject::Find("Blade")->GetTransform();

    // A quarter circle in 10 steps of 9 degrees each; the first deflection adds nothing.
    for (int i = 0; i <= 10; ++i)
    {
        float a = 9.0f * static_cast<float>(i) * 3.14159265f / 180.0f;
        stick->SetAxesForAutopilot(std::cos(a), std::sin(a));
        Step();
        if (i == 0)
        {
            EXPECT_FLOAT_EQ(blade->Angle(), 0.0f) << "no previous direction to turn from";
        }
        else
        {
            // Only the size of the turn is checked, so the test doesn't fix which sign a direction
            // has.
            EXPECT_NEAR(std::abs(blade->Angle()), 9.0f, 1e-3f) << i;
        }
    }
    float spin = blade->SpinSpeed();
    ASSERT_GT(std::abs(spin), 20.0f) << "ten turns of 9 degrees, less the damping";

    // The stick held still: no angle is added; each step multiplies the spin by 0.9.
    float previous = spin;
    float yaw = t.EulerAngles().y;
    int steps = 0;
    // The cap of 500 steps keeps a spin that never stops from hanging the test; the check for 0
    // after the loop then reports it.
    while (blade->SpinSpeed() != 0.0f && ++steps < 500)
    {
        Step();
        EXPECT_FLOAT_EQ(blade->Angle(), 0.0f);
        float now = blade->SpinSpeed();
        // What counts is the speed before the step. A spin of 2.1 is still damped, to 1.89, and
        // only the next step, which starts inside the band, brings it to 0.
        if (std::abs(previous) > 2.0f)
        {
            EXPECT_NEAR(now, previous * 0.9f, std::abs(previous) * 1e-4f) << "damped by the resistance";
        }
        else
        {
            EXPECT_EQ(now, 0.0f) << "a spin inside the band of 2 stops";
        }
        previous = now;
    }
    EXPECT_EQ(blade->SpinSpeed(), 0.0f);
    // `remainder` brings the difference into -180 to 180, so going from 350 to 10 degrees counts
    // as 20 and not 340. Whole turns drop out of the result.
    float turned = std::abs(std::remainder(t.EulerAngles().y - yaw, 360.0f));
    EXPECT_GT(turned, 1.0f) << "the blade turned while it spun";
    float stoppedYaw = t.EulerAngles().y;
    for (int i = 0; i < 20; ++i)
        Step();
    EXPECT_NEAR(t.EulerAngles().y, stoppedYaw, 1e-4f) << "a stopped blade stays";
}

TEST_F(AltPlayer, TheBladeSpinBandIsInclusiveAndAResistanceOfOneKeepsTheSpin)
{
    Load(BLADE);
    Step();
    RotatingBladePlObj* blade = GameObject::Find("Blade")->GetComponent<RotatingBladePlObj>();
    struct Case
    {
        float start;
        float resistance;
        float after;
    };
    // Exactly 2 stops in either direction. Above the band the resistance is a plain factor: 2.5 x
    // 1.0 stays 2.5, and 3.0 x 1.5 grows to 4.5, so it is not capped at 1.
    for (Case c :
         {Case{2.0f, 0.9f, 0.0f}, Case{-2.0f, 0.9f, 0.0f}, Case{2.5f, 1.0f, 2.5f}, Case{3.0f, 1.5f, 4.5f}})
    {
        blade->SetResistance(c.resistance);
        // The stick is never moved in this test, so the speed after the step comes from this value
        // and the resistance alone.
        blade->SetSpinSpeed(c.start);
        Step();
        EXPECT_FLOAT_EQ(blade->SpinSpeed(), c.after) << c.start << " with " << c.resistance;
    }
}

TEST_F(AltPlayer, AFlickThrowsTheBladeWithAnImpulseAlongTheStroke)
{
    // Set before the drag is scripted, because the stroke is given in pixels of this screen.
    Screen::SetSize(720, 1280);
    BaseSystem::InputManager::Create();
    Load(BLADE);
    Step();
    Rigidbody* body = GameObject::Find("Blade")->GetComponent<Rigidbody>();
    EXPECT_EQ(body->Velocity(), Vec3::Zero());
    // Bottom-left pixels: from (100, 640) to (400, 1040), a stroke to the right and up the screen.
    Input::Scripted().PushFrames(Gesture::MouseDrag({100, 640}, {400, 1040}, 5));
    // More steps than the drag's 5 points, so the release is played too and a second impulse would
    // show up as a velocity of 3 and 4 instead of 1.5 and 2.
    for (int i = 0; i < 8; ++i)
        Step();
    // Impulse (300, 0, 400) x 0.01 on 2 kg, once: the flick answers in one frame of one step.
    Vec3 v = body->Velocity();
    EXPECT_NEAR(v.x, 1.5f, 1e-3f);
    // The stroke's 400 pixels up the screen become world z: 400 x 0.01 / 2 = 2.0.
    EXPECT_NEAR(v.z, 2.0f, 1e-3f);
    EXPECT_NEAR(v.y, 0.0f, 1e-4f);
}

TEST_F(AltPlayer, TheFencerIgnoresTheStickUntilTheGameRunsAndThenFacesAndWalksItsWay)
{
    Load(R"({ "name": "Fencer", "tag": "Player", "components": [
        { "type": "Platform.Rigidbody", "m_isKinematic": true, "m_useGravity": false },
        { "type": "Platform.Animator", "m_parameters": [ { "name": "Speed", "value": 0 } ] },
        { "type": "Pellora.PlayerFencerObj", "m_joystick": "/Canvas/Joystick", "m_speed": 5, "m_rotSpeed": 50 } ] },
        { "name": "CountDownCanvas", "components": [ { "type": "Platform.UI.Canvas" } ], "children": [
        { "name": "Count", "components": [ { "type": "Platform.UI.RectTransform" }, { "type": "Platform.UI.Text" },
            { "type": "Pellora.UICountDownText", "m_text": ".", "m_count": 1, "m_lastText": "GO" } ] } ] })");
    Transform& t = GameObject::Find("Fencer")->GetTransform();
    Animator* animator = GameObject::Find("Fencer")->GetComponent<Animator>();
    GameManager* game = GameManager::Instance();
    // The stick is pushed fully over before the countdown ends, so the fencer standing still is
    // due to the game state and not to a lack of input.
    stick->SetAxesForAutopilot(1.0f, 0.0f);
    Step();
    Quat facing = t.Rotation();
    while (!game->IsGamePlay())
    {
        Step();
        // Ends the test if the round never starts, instead of looping for ever.
        ASSERT_LT(Time::FrameCount(), 200u);
        EXPECT_EQ(t.Position(), Vec3::Zero()) << "the countdown holds the fencer";
        EXPECT_EQ(t.Rotation(), facing);
        EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
    }
    Step();
    Step();
    EXPECT_NEAR(t.Forward().x, 1.0f, 1e-4f) << "50 x 0.02 turns all the way in one step";
    // The last pass of the loop still found the fencer at the origin, so these two steps account
    // for the whole way: 5 x 0.02 x 2 = 0.2. The tolerance of 0.02 is well under one step's 0.1,
    // so a missed or extra step fails.
    EXPECT_NEAR(t.Position().x, 5.0f * STEP * 2, 0.02f);
    EXPECT_GT(animator->GetFloat("Speed"), 0.0f);
}
