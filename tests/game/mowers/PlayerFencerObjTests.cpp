// The fencer that stands in for the player's mower in "GameFencer": it waits
// for the countdown, then faces and walks the way the stick points.
#include "game/mowers/PlayerFencerObj.h"
#include "platform/anim/Animator.h"
#include "platform/core/objects/Transform.h"
#include "platform/math/Quat.h"
#include "tests/support/JoystickScene.h"

using namespace Platform;
using Pellora::GameManager;

namespace
{

class Fencer : public TestSupport::JoystickScene
{
};

} // namespace

TEST_F(Fencer, TheFencerIgnoresTheStickUntilTheGameRunsAndThenFacesAndWalksItsWay)
{
    // The text holds two objects separated by a comma, so it is valid only inside the list that
    // Load puts it in. The countdown object is what starts the game here; the test never calls
    // GameStart itself.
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
    // The stick is already pushed fully to the right during the countdown, so standing still shows
    // that the input is ignored, not absent.
    stick->SetAxesFromCode(1.0f, 0.0f);
    Step();
    Quat facing = t.Rotation();
    while (!game->IsGamePlay())
    {
        Step();
        // Ends the test if the countdown never does, instead of looping forever.
        ASSERT_LT(Time::FrameCount(), 200u);
        EXPECT_EQ(t.Position(), Vec3::Zero()) << "the countdown holds the fencer";
        EXPECT_EQ(t.Rotation(), facing);
        EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
    }
    // Both steps after the start have to move the fencer: at 5 units a second and 0.02 s a step,
    // that makes 0.2 units.
    Step();
    Step();
    EXPECT_NEAR(t.Forward().x, 1.0f, 1e-4f) << "50 x 0.02 turns all the way in one step";
    EXPECT_NEAR(t.Position().x, 5.0f * STEP * 2, 0.02f);
    EXPECT_GT(animator->GetFloat("Speed"), 0.0f);
}
