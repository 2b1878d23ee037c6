// The spinning blade that stands in for the player's mower in "GameBlade":
// circling the stick spins it, the spin decays, a flick throws it.
#include "app/input/InputManager.h"
#include "game/mowers/RotatingBladePlObj.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Screen.h"
#include "platform/input/Gesture.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/math/Quat.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/JoystickScene.h"

#include <cmath>
#include <string>
#include <vector>

using namespace Platform;
using Pellora::GameManager;
using Pellora::RotatingBladePlObj;

namespace
{

class RotatingBlade : public TestSupport::JoystickScene
{
};

const char* BLADE = R"({ "name": "Blade", "tag": "Player", "components": [
    { "type": "Platform.Rigidbody", "m_mass": 2, "m_useGravity": false, "m_freezeRotation": true },
    { "type": "Pellora.RotatingBladePlObj", "m_joystick": "/Canvas/Joystick", "m_resistance": 0.9,
      "m_flickPower": 0.01 } ] })";

} // namespace

TEST_F(RotatingBlade, CirclingTheStickSpinsTheBladeAndTheSpinDecaysUntilItStopsInsideTwoDegreesPerSecond)
{
    Load(BLADE);
    Step();
    RotatingBladePlObj* blade = GameObject::Find("Blade")->GetComponent<RotatingBladePlObj>();
    Transform& t = GameObject::Find("Blade")->GetTransform();

    // A quarter circle in 10 steps of 9 degrees each; the first deflection adds nothing.
    for (int i = 0; i <= 10; ++i)
    {
        float a = 9.0f * static_cast<float>(i) * 3.14159265f / 180.0f;
        stick->SetAxesFromCode(std::cos(a), std::sin(a));
        Step();
        if (i == 0)
        {
            EXPECT_FLOAT_EQ(blade->Angle(), 0.0f) << "no previous direction to turn from";
        }
        else
        {
            EXPECT_NEAR(std::abs(blade->Angle()), 9.0f, 1e-3f) << i;
        }
    }
    float spin = blade->SpinSpeed();
    ASSERT_GT(std::abs(spin), 20.0f) << "ten turns of 9 degrees, less the damping";

    // The stick held still: no angle is added; each step multiplies the spin by 0.9.
    float previous = spin;
    float yaw = t.EulerAngles().y;
    int steps = 0;
    while (blade->SpinSpeed() != 0.0f && ++steps < 500)
    {
        Step();
        EXPECT_FLOAT_EQ(blade->Angle(), 0.0f);
        float now = blade->SpinSpeed();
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
    float turned = std::abs(std::remainder(t.EulerAngles().y - yaw, 360.0f));
    EXPECT_GT(turned, 1.0f) << "the blade turned while it spun";
    float stoppedYaw = t.EulerAngles().y;
    for (int i = 0; i < 20; ++i)
        Step();
    EXPECT_NEAR(t.EulerAngles().y, stoppedYaw, 1e-4f) << "a stopped blade stays";
}

TEST_F(RotatingBlade, TheBladeSpinBandIsInclusiveAndAResistanceOfOneKeepsTheSpin)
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
    for (Case c :
         {Case{2.0f, 0.9f, 0.0f}, Case{-2.0f, 0.9f, 0.0f}, Case{2.5f, 1.0f, 2.5f}, Case{3.0f, 1.5f, 4.5f}})
    {
        blade->SetResistance(c.resistance);
        blade->SetSpinSpeed(c.start);
        Step();
        EXPECT_FLOAT_EQ(blade->SpinSpeed(), c.after) << c.start << " with " << c.resistance;
    }
}

TEST_F(RotatingBlade, AFlickThrowsTheBladeWithAnImpulseAlongTheStroke)
{
    Screen::SetSize(720, 1280);
    BaseSystem::InputManager::Create();
    Load(BLADE);
    Step();
    Rigidbody* body = GameObject::Find("Blade")->GetComponent<Rigidbody>();
    EXPECT_EQ(body->Velocity(), Vec3::Zero());
    // Bottom-left pixels: from (100, 640) to (400, 1040), a stroke to the right and up the screen.
    Input::Scripted().PushFrames(Gesture::MouseDrag({100, 640}, {400, 1040}, 5));
    for (int i = 0; i < 8; ++i)
        Step();
    // Impulse (300, 0, 400) x 0.01 on 2 kg, once: the flick answers in one frame of one step.
    Vec3 v = body->Velocity();
    EXPECT_NEAR(v.x, 1.5f, 1e-3f);
    EXPECT_NEAR(v.z, 2.0f, 1e-3f);
    EXPECT_NEAR(v.y, 0.0f, 1e-4f);
}
