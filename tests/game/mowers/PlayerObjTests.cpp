// The player's mower steered through the joystick: it drives only while a game
// is running, along the stick's direction in world axes, turning gradually; and
// the autopilot drives it the same way, through the stick only.
#include "game/mowers/PlayerObj.h"
#include "game/pilots/Autopilot.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/GameTestWorld.h"

#include <cmath>

using namespace Platform;
using Pellora::PlayerObj;

namespace
{

// The mower's "m_joystick" and Stick() both look for "/Canvas/Stick", so these names have to
// change together. The widget finds its base and knob by paths below itself.
const char* CANVAS = R"({ "name": "Canvas", "components": [ { "type": "Platform.UI.Canvas" } ], "children": [
    { "name": "Stick", "components": [ { "type": "Platform.UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1] },
        { "type": "Platform.UI.Joystick", "background": "Base", "handle": "Base/Knob" } ],
      "children": [ { "name": "Base", "components": [ { "type": "Platform.UI.RectTransform", "sizeDelta": [200, 200] } ],
          "children": [ { "name": "Knob", "components": [ { "type": "Platform.UI.RectTransform", "sizeDelta": [80, 80] } ] } ] } ] } ] })";

// The mower starts ten units down the field with its default heading, which is along +z. With the
// flag set, an autopilot that is always on is added to the same object, after the component that
// drives it.
std::string MowerObject(bool autopilot)
{
    return std::string(R"({ "name": "Player", "tag": "Player", "position": [0, 0, -10],
      "components": [ { "type": "Platform.Rigidbody", "m_isKinematic": true, "m_useGravity": false },
        { "type": "Platform.Animator", "m_parameters": [ { "name": "Speed", "value": 0 } ] },
        { "type": "Pellora.PlayerObj", "m_speed": 4, "m_rotSpeed": 2, "m_joystick": "/Canvas/Stick",
          "m_wheel": "Wheel", "m_wheelRotSpeed": 10 })") +
           (autopilot ? R"(, { "type": "Pellora.Autopilot", "m_alwaysOn": true })" : "") + R"( ],
      "children": [ { "name": "Wheel" },
        { "name": "Blade", "tag": "Cutter", "position": [0, 0.2, 0.8], "components": [
            { "type": "Platform.SphereCollider", "m_isTrigger": true, "m_radius": 0.9 } ] } ] })";
}

class PlayerMower : public GameTests::GameWorld
{
protected:
    // An empty field name loads no grass at all, which suits the tests that only steer. One frame
    // is run before returning, so the tests read positions from a scene that has already been
    // through a frame.
    void LoadMower(bool autopilot = false, const std::string& field = "")
    {
        std::vector<std::string> objects = {GameTests::Game(true), CANVAS, MowerObject(autopilot)};
        if (!field.empty())
            objects.push_back(GameTests::Field({field}));
        Load(objects);
        Frame();
    }
    static UI::Joystick& Stick() { return *GameObject::Find("/Canvas/Stick")->GetComponent<UI::Joystick>(); }
    static Transform& Mower() { return GameObject::Find("Player")->GetTransform(); }
    static float SpeedParameter()
    {
        return GameObject::Find("Player")->GetComponent<Animator>()->GetFloat("Speed");
    }
};

} // namespace

TEST_F(PlayerMower, IgnoresTheStickUntilTheGameStartsAndAfterItEnds)
{
    LoadMower();
    const Vec3 start = Mower().Position();
    const Quat heading = Mower().Rotation();
    // The stick is pushed once and held through countdown, play and finish, so only the state of
    // the game can explain a change in movement.
    Stick().SetAxesFromCode(1, 0);
    Frames(30);
    EXPECT_EQ(Mower().Position(), start) << "no driving during the countdown";
    EXPECT_EQ(Mower().Rotation(), heading);
    EXPECT_FLOAT_EQ(SpeedParameter(), 0.0f);

    GameFlow().GameStart();
    Frames(60);
    EXPECT_NEAR(Mower().Position().x - start.x, 4.0f, 0.2f)
        << "one second at 4 units per second along world +x";
    EXPECT_NEAR(Mower().Position().z, start.z, 1e-3f);
    EXPECT_GT(SpeedParameter(), 0.9f);

    GameFlow().GameFinish();
    // The resting place is read one frame after the finish, so movement left over in that frame is
    // not mistaken for driving on.
    Frame();
    const Vec3 stopped = Mower().Position();
    Frames(30);
    EXPECT_EQ(Mower().Position(), stopped);
    EXPECT_LT(SpeedParameter(), 0.1f) << "Speed eases back to 0";
}

TEST_F(PlayerMower, DrivesAlongTheStickAtOnceWhileTheBodyTurnsTowardItGradually)
{
    struct Case
    {
        float h, v;
    };
    // Only the first case matches the heading the mower starts with; the others need a turn. They
    // also cover partial deflection, which should slow the mower: half the stick for half a second
    // at 4 units a second makes 1 unit.
    for (Case c : {Case{0, 1}, Case{0, -0.5f}, Case{1, 1}, Case{-0.3f, 0}})
    {
        SCOPED_TRACE(std::to_string(c.h) + "," + std::to_string(c.v));
        // Each case gets a fresh world, so the heading and position reached in the last one do not
        // carry over.
        Unload();
        LoadMower();
        GameFlow().GameStart();
        Stick().SetAxesFromCode(c.h, c.v);
        const Vec2 in = Stick().Direction(); // what the widget reports, clamped to the unit circle
        const Vec3 start = Mower().Position();
        Frames(30);
        const Vec3 moved = Mower().Position() - start;
        // The mower moves in physics steps, not in frames, so the half second of 30 frames is
        // turned into whole steps: with a step of 0.02 s that is 25. For (1, 1), clamped to about
        // 0.71 on each axis, the expected move is about 1.41 along x and z.
        const float steps = std::round(0.5f / Time::FixedDeltaTime());
        EXPECT_NEAR(moved.x, in.x * 4.0f * Time::FixedDeltaTime() * steps, 0.05f);
        EXPECT_NEAR(moved.z, in.y * 4.0f * Time::FixedDeltaTime() * steps, 0.05f);
        const Vec3 facing = Mower().Forward();
        const float angle = Vec3::Angle(facing, Vec3{in.x, 0, in.y});
        // Tells the straight-ahead case from the rest by what the widget reports. The others must
        // still be more than a degree off, or the body would have snapped round.
        if (in.y >= 0.99f)
            EXPECT_LT(angle, 1.0f) << "already facing the way";
        else
            EXPECT_GT(angle, 1.0f) << "still turning after half a second";
    }
}

TEST_F(PlayerMower, TheAutopilotMowsTheFieldThroughTheStickAlone)
{
    LoadMower(true, "ThreeGrassRows");
    // The field has to be ready first; the half second that follows then shows the autopilot
    // holding back because the game has not started, not because there is nothing to mow.
    ASSERT_TRUE(RunUntil([&] { return Builder().IsReady(); }, 2.0f));
    Frames(30);
    EXPECT_FALSE(Stick().IsSteeredFromCode()) << "nothing to steer before the game starts";
    GameFlow().GameStart();
    // The limit is in seconds of play; if it runs out, the builder's count is printed with the
    // failure.
    ASSERT_TRUE(RunUntil([&] { return GameFlow().IsGameEnd(); }, 30.0f)) << "count " << Builder().Count();
    EXPECT_LE(Builder().Count(), 9);
    EXPECT_GE(GameFlow().PlayerGrassScore(), 2 * 3);
    EXPECT_FALSE(Stick().IsSteeredFromCode()) << "the stick is let go when the game ends";
}

TEST_F(PlayerMower, TheAutopilotIsOffInAWindowUnlessAskedFor)
{
    // Set before loading, so the autopilot comes to life in windowed mode. The setting is shared
    // by the whole process, which is why it is put back at the end.
    Application::SetHeadless(false);
    LoadMower(false);
    // "Spare" leaves out "m_alwaysOn", so this checks what the component does by default. The
    // mower loaded above has no autopilot of its own.
    Load({R"({ "name": "Spare", "components": [ { "type": "Pellora.Autopilot" } ] })"});
    Frame();
    EXPECT_FALSE(GameObject::Find("Spare")->GetComponent<Pellora::Autopilot>()->Enabled());
    Application::SetHeadless(true);
}
