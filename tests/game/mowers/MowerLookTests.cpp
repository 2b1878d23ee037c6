// The shipped mowers in the real game scene, played headless: their wheels
// turn with the ground they cover, the drivers' hands stay on the steering
// wheels and go round with them, a gem taken shows its "+N" rising over the
// mower that took it, and the fencer bounces as it walks.
#include "game/gems/ItemObj.h"
#include "game/hud/UIAddScoreText.h"
#include "game/round/GameManager.h"
#include "main/AllComponents.h"
#include "platform/anim/Animator.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/EventLog.h"
#include "platform/render/components/Camera.h"
#include "platform/render/components/HandIK.h"
#include "platform/render/components/MeshRenderer.h"
#include "platform/render/components/TextMesh.h"
#include "platform/scene/Assets.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Joystick.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace Platform;

namespace
{

/// The parts of one shipped mower that show it driving.
struct Rig
{
    const char* mower;
    const char* rearWheels; ///< the wheel the mower spins, the axle of both rear wheels
    const char* frontWheel; ///< rolls by the animator's "Speed"
    const char* steering;   ///< the steering wheel, whose grips the hands are pinned to
};

// Paths start at the mower's root; the player's parts sit one level deeper, under "Body". The
// tests keep their measurements in vectors of the same order and match them to this table by
// index.
constexpr Rig RIGS[] = {
    {"Player", "Body/RearWheels", "Body/FrontLeftWheel", "Body/Steering"},
    {"Npc0", "RearWheels", "FrontLeftWheel", "Steering"},
    {"Npc1", "RearWheels", "FrontRightWheel", "Steering"},
    {"Npc2", "RearWheels", "FrontLeftWheel", "Steering"},
};

// Leaves out the height, so bobbing or rising does not count as ground covered: (3, 2, 4) gives 5.
float Planar(Vec3 v)
{
    return std::sqrt(v.x * v.x + v.z * v.z);
}

// Runs the real scenes frame by frame. The tests call StartRound first, and those that loop on
// Playing() stop early if the round ends.
class MowerLife : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Application::SetHeadless(true); // the autopilot drives the player's mower
        Application::SetPersistentDataPath(m_dir.Path().string());
        EventLog::Open(m_dir.File("events.jsonl"));
        Pellora::RegisterAllComponents();
        SceneManager::RunStartupHooks();
    }
    // Runs before the fixture's members are destroyed, so the log is closed while its temporary
    // directory still exists.
    void TearDown() override { EventLog::Close(); }

    /// Loads `scene` and plays until its countdown has ended.
    void StartRound(const char* scene)
    {
        ASSERT_TRUE(SceneManager::LoadSceneImmediately(scene));
        // Gives the countdown up to 600 frames, ten seconds at 60 a second, and leaves as soon as
        // play begins.
        for (int i = 0; i < 60 * 10 && !Playing(); ++i)
            engine.Frame();
        ASSERT_TRUE(Playing()) << "the countdown ends";
    }

    // Having no game manager counts as not playing, so this can be asked at any moment, even while
    // no game exists.
    static bool Playing()
    {
        Pellora::GameManager* game = Pellora::GameManager::Instance();
        return game && game->IsGamePlay();
    }
    // Looks a part up by its path below the mower. A missing one is recorded as a failure, and the
    // game manager's transform is returned in its place, so callers always get a valid reference.
    // The checks are EXPECT because ASSERT cannot be used in a function that returns a value.
    static Transform& Part(const char* mower, const char* path)
    {
        GameObject* root = GameObject::Find(mower);
        EXPECT_NE(root, nullptr) << mower;
        Transform* part = root ? root->GetTransform().Find(path) : nullptr;
        EXPECT_NE(part, nullptr) << mower << "/" << path;
        return part ? *part : GameObject::Find("GameManager")->GetTransform();
    }

    // Declared before the engine and therefore destroyed after it, so the directory outlasts
    // whatever the engine does on its way down.
    TestSupport::TempDir m_dir{"pellora-mower-life"};
    TestSupport::TestEngine engine;
};

TEST_F(MowerLife, EveryMowersWheelsTurnWithTheGroundItCovers)
{
    StartRound("Game");
    // Holds the pose of the last frame beside the running totals, so each frame adds only its own
    // change.
    struct Watch
    {
        Transform* root = nullptr;
        Transform* rear = nullptr;
        Transform* front = nullptr;
        Vec3 position;
        Quat rearTurn, frontTurn;
        float distance = 0, rearDegrees = 0, frontDegrees = 0;
    };
    std::vector<Watch> watches;
    for (const Rig& rig : RIGS)
    {
        Watch w;
        w.root = &GameObject::Find(rig.mower)->GetTransform();
        w.rear = &Part(rig.mower, rig.rearWheels);
        w.front = &Part(rig.mower, rig.frontWheel);
        w.position = w.root->Position();
        w.rearTurn = w.rear->LocalRotation();
        w.frontTurn = w.front->LocalRotation();
        watches.push_back(w);
    }
    for (int frame = 0; frame < 60 * 8 && Playing(); ++frame)
    {
        engine.Frame();
        for (Watch& w : watches)
        {
            // Adding up frame by frame measures the path driven. The straight line from start to
            // end would be too short for a mower that curves or turns back.
            w.distance += Planar(w.root->Position() - w.position);
            // The angle between two rotations has no sign and cannot exceed 180 degrees, so turns
            // have to be summed in small steps. At 360 degrees a second a frame adds about 6, and
            // eight seconds add up to several full turns.
            w.rearDegrees += Quat::Angle(w.rearTurn, w.rear->LocalRotation());
            w.frontDegrees += Quat::Angle(w.frontTurn, w.front->LocalRotation());
            w.position = w.root->Position();
            w.rearTurn = w.rear->LocalRotation();
            w.frontTurn = w.front->LocalRotation();
        }
    }
    for (size_t i = 0; i < watches.size(); ++i)
    {
        SCOPED_TRACE(RIGS[i].mower);
        const Watch& w = watches[i];
        // Also keeps the divisions below away from zero. The rear wheels should give 360 / 5 = 72
        // degrees a unit, within 3.6; the front ones 1.67 x 360 / 5, about 120, within 18.
        ASSERT_GT(w.distance, 10.0f) << "it drove";
        // 360 degrees a second at the full speed of 5 units a second, for the
        // stick's deflection and for a computer mower's speed alike.
        EXPECT_NEAR(w.rearDegrees / w.distance, 72.0f, 72.0f * 0.05f);
        // The front wheels roll by the damped "Speed", at 1.67 turns a second at full speed.
        EXPECT_NEAR(w.frontDegrees / w.distance, 1.67f * 360.0f / 5.0f, 120.0f * 0.15f);
        // Without a child the loop below would check nothing and still pass.
        ASSERT_GT(w.rear->ChildCount(), 0);
        for (int c = 0; c < w.rear->ChildCount(); ++c)
            EXPECT_TRUE(w.rear->GetChild(c)->GetGameObject().GetComponent<MeshRenderer>())
                << "what turns is what is drawn";
    }
}

TEST_F(MowerLife, TheHandsStayOnTheSteeringWheelAndGoRoundWithIt)
{
    StartRound("Game");
    for (int frame = 0; frame < 60 * 8 && Playing(); ++frame)
    {
        engine.Frame();
        for (const Rig& rig : RIGS)
        {
            SCOPED_TRACE(rig.mower);
            GameObject& mower = *GameObject::Find(rig.mower);
            std::vector<HandIK*> hands = mower.GetComponentsInChildren<HandIK>();
            ASSERT_EQ(hands.size(), 2u);
            for (HandIK* hand : hands)
            {
                // The goal decides which grip the hand is measured against: the right hand goes
                // with "RightGrip", any other goal with "LeftGrip".
                const bool right = hand->Goal() == AvatarIKGoal::RightHand;
                Transform& grip = Part(
                    rig.mower, (std::string(rig.steering) + (right ? "/RightGrip" : "/LeftGrip")).c_str());
                // Both positions are in world space and are read after the frame has finished, so
                // a hand that trailed its turning wheel by one frame would show up here as a gap.
                ASSERT_LT((hand->GetTransform().Position() - grip.Position()).Length(), 1e-4f)
                    << "frame " << frame;
                EXPECT_EQ(mower.GetComponent<Animator>()->GetIKPositionWeight(hand->Goal()), 1.0f);
            }
        }
    }
}

TEST_F(MowerLife, TheSteeringWheelsTurnAsTheMowersTurn)
{
    StartRound("Game");
    // Keeps the largest turn seen for each mower, because a wheel may be straight again by the
    // last frame.
    std::vector<float> mostSteered(std::size(RIGS), 0.0f);
    for (int frame = 0; frame < 60 * 8 && Playing(); ++frame)
    {
        engine.Frame();
        for (size_t i = 0; i < std::size(RIGS); ++i)
        {
            Transform& steering = Part(RIGS[i].mower, RIGS[i].steering);
            // The turn about the column, away from the rest tilt every mower has.
            const float steered = Quat::Angle(Quat::Euler(-30, 0, 0), steering.LocalRotation());
            // The angle has no sign, so steering left and steering right count alike.
            mostSteered[i] = std::max(mostSteered[i], steered);
        }
    }
    for (size_t i = 0; i < std::size(RIGS); ++i)
    {
        EXPECT_GT(mostSteered[i], 15.0f) << RIGS[i].mower;
        EXPECT_LE(mostSteered[i], 50.0f + 0.5f) << RIGS[i].mower << ": no further than full lock";
    }
}

TEST_F(MowerLife, AGemTakenShowsItsScoreRisingOverTheMowerThatTookItThenGoes)
{
    StartRound("Game");
    struct Case
    {
        const char* mower;
        int num;
    };
    // The number is the mower's slot in the scores: 0 for the player and 2 for "Npc1". The second
    // case goes on in the same round, 96 frames after the first began.
    for (Case c : {Case{"Player", 0}, Case{"Npc1", 2}})
    {
        SCOPED_TRACE(c.mower);
        Transform& mower = GameObject::Find(c.mower)->GetTransform();
        Pellora::GameManager& game = *Pellora::GameManager::Instance();
        // The gem is made at the mower and broken by a direct call with no frame in between, so
        // the test does not depend on a collision.
        GameObject* gem = Instantiate(Assets::LoadTemplate("Templates/Gem"),
                                      mower.Position() + Vec3{0, 0.5f, 0}, Quat::Identity());
        ASSERT_NE(gem, nullptr);
        // No frame runs between the two readings of the score, so the difference is what this gem
        // gave, and the text is held to that amount instead of a fixed number.
        const int before = game.GetScore(c.num);
        gem->GetComponentInChildren<Pellora::ItemObj>()->Break(mower);
        const int gained = game.GetScore(c.num) - before;
        ASSERT_GT(gained, 0);

        Pellora::UIAddScoreText* shown =
            mower.GetGameObject().GetComponentInChildren<Pellora::UIAddScoreText>();
        ASSERT_NE(shown, nullptr) << "a \"+N\" rides on the mower";
        // The handle turns false once the object is destroyed, which the last check relies on. The
        // plain references to its mesh and transform do not, so they must not be used after the
        // final frames.
        Handle<GameObject> text(&shown->GetGameObject());
        TextMesh& mesh = *text->GetComponent<TextMesh>();
        EXPECT_EQ(mesh.Text(), "+" + std::to_string(gained));

        engine.Frames(18); // 0.3 s: popped up
        Transform& t = text->GetTransform();
        // Heights are taken relative to the mower, and this one, after the pop-up, is the base
        // from which the later rise is measured.
        const float startHeight = t.Position().y - mower.Position().y;
        EXPECT_GT(startHeight, 3.0f) << "over the score label";
        EXPECT_LT(Planar(t.Position() - mower.Position()), 0.01f) << "over the mower, wherever it drove";
        EXPECT_GT(t.LocalScale().x, 0.9f);
        EXPECT_GT(mesh.Color().a, 0.9f);
        EXPECT_LT(Quat::Angle(t.Rotation(), Camera::Main()->GetTransform().Rotation()), 0.1f)
            << "it faces the camera";

        engine.Frames(54); // 1.2 s
        EXPECT_GT(t.Position().y - mower.Position().y - startHeight, 0.6f) << "it rises";
        EXPECT_LT(Planar(t.Position() - mower.Position()), 0.01f);
        engine.Frames(12); // 1.4 s
        EXPECT_LT(mesh.Color().a, 0.5f) << "it fades";
        engine.Frames(12); // 1.6 s
        EXPECT_FALSE(text) << "and goes";
    }
}

TEST_F(MowerLife, TheFencerBouncesAsItWalks)
{
    StartRound("GameFencer");
    UI::Joystick& stick = *GameObject::Find("/Canvas/Joystick")->GetComponent<UI::Joystick>();
    Transform& fencer = GameObject::Find("Player")->GetTransform();
    // The bounce is read from the body's local height, so movement of the fencer's root does not
    // enter into it.
    Transform& body = Part("Player", "Body");
    const Vec3 start = fencer.Position();
    // Starting at opposite extremes lets the first sample replace both.
    float low = 1e9f, high = -1e9f;
    for (int frame = 0; frame < 120; ++frame)
    {
        stick.SetAxesFromCode(0.0f, 1.0f);
        engine.Frame();
        // Skips the first half second; the remaining 90 frames give the lowest and highest point.
        if (frame >= 30) // once "Speed" has eased up
        {
            low = std::min(low, body.LocalPosition().y);
            high = std::max(high, body.LocalPosition().y);
        }
    }
    // Makes sure the bounce below belongs to walking, not to a fencer standing still.
    ASSERT_GT(Planar(fencer.Position() - start), 3.0f) << "it walked";
    EXPECT_GT(high - low, 0.05f) << "a step bounce";
    EXPECT_LT(high - low, 0.2f);
}

} // namespace
