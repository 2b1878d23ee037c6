// Computer mowers: the search sphere, goal upkeep, the flower look-ahead and
// waiting for the countdown, run in small real scenes step by step.
#include "game/field/GrassObj.h"
#include "game/rivals/NpcObj.h"
#include "game/round/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/NpcScene.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace NpcTests;
using Pellora::GameManager;
using Pellora::GrassObj;
using Pellora::NpcObj;

TEST_F(NpcScene, WithoutAGoalTheSphereWidensByThreeBasesPerSecondAndShrinksBackOnTheFirstGoal)
{
    // Nothing in reach of the 5-unit sphere; one tile 13 units ahead.
    LoadAndStart({Mower("Npc", 0, {0, 0, -10}), Tile("Far", {0, 0, 3})}, true);
    NpcObj* npc = Npc("Npc");
    ASSERT_FALSE(npc->HasTarget());

    // Step k of the search gives base x (1 + 3 x step x (k - 1)).
    OneStep();
    float first = SphereRadius("Npc");
    EXPECT_NEAR(first, 5.0f, 1e-4f);
    for (int i = 0; i < 10; ++i)
        OneStep();
    EXPECT_NEAR(SphereRadius("Npc"), 5.0f * (1.0f + 3.0f * STEP * 10), 1e-3f)
        << "15 units per second with a base of 5";
    EXPECT_NEAR(npc->SearchRange(), SphereRadius("Npc"), 1e-5f);

    int guard = 0;
    while (!npc->HasTarget() && ++guard < 500)
        OneStep();
    ASSERT_TRUE(npc->HasTarget()) << "the growing sphere never reached the tile";
    EXPECT_EQ(npc->Target(), &GameObject::Find("Far")->GetTransform());
    EXPECT_EQ(npc->TargetGrass(), TileAt("Far"));
    EXPECT_GT(SphereRadius("Npc"), 12.0f);

    OneStep();
    EXPECT_FLOAT_EQ(SphereRadius("Npc"), 5.0f) << "the first step with a goal shrinks the sphere to its base";
    EXPECT_FLOAT_EQ(npc->SearchRange(), 5.0f);
}

TEST_F(NpcScene, AGoalTileCutByAnotherMowerIsDroppedOnTheNextStepWhileTheBodyKeepsStepWithTheAgent)
{
    LoadAndStart({Mower("Npc", 0, {0, 0, -6}), Tile("Goal", {0, 0, 0}), LooseBlade("Rival", {0, 0, 10})},
                 true);
    NpcObj* npc = Npc("Npc");
    int guard = 0;
    while (!npc->HasTarget() && ++guard < 50)
        OneStep();
    ASSERT_EQ(npc->TargetGrass(), TileAt("Goal"));
    for (int i = 0; i < 10; ++i)
        OneStep();
    Rigidbody* body = GameObject::Find("Npc")->GetComponent<Rigidbody>();
    ASSERT_GT(body->Position().z, -6.0f + 0.1f) << "the mower drives toward its goal";
    ASSERT_GT(Vec3::Distance(body->Position(), Vec3(0, 0, 0)), 1.5f) << "still short of it";

    // The rival's blade lands on the tile: the tile breaks in this step's trigger reports,
    // after the mower's own step code.
    GameObject::Find("Rival")->GetTransform().SetPosition({0, 0, 0});
    OneStep();
    ASSERT_TRUE(TileAt("Goal")->IsBroken());
    ASSERT_TRUE(npc->HasTarget()) << "the mower has not looked at its goal since the cut";

    // The agent drives on in the step that drops the goal; a body that stood still in it would make up
    // for it with two steps' way at once in the next.
    const float oneStep = npc->Speed() * STEP * 1.001f;
    Vec3 before = body->Position();
    OneStep();
    EXPECT_FALSE(npc->HasTarget());
    EXPECT_EQ(npc->TargetGrass(), nullptr);
    EXPECT_LE(Vec3::Distance(body->Position(), before), oneStep) << "the step that drops the goal";
    before = body->Position();

    OneStep();
    EXPECT_LE(Vec3::Distance(body->Position(), before), oneStep) << "the step after it";
    EXPECT_FALSE(npc->HasTarget()) << "nothing else is in reach";
    EXPECT_NEAR(SphereRadius("Npc"), 5.0f, 1e-4f) << "the search starts again from the base";
}

TEST_F(NpcScene, AComputerMowerDoesNotMoveWhileTheGameIsNotRunning)
{
    LoadAndStart({Mower("Npc", 0, {2, 0, -3}), Tile("Near", {2, 0, 0})}, false);
    NpcObj* npc = Npc("Npc");
    Rigidbody* body = GameObject::Find("Npc")->GetComponent<Rigidbody>();
    auto planar = [](Vec3 a, Vec3 b) { return Vec3::Distance(Vec3(a.x, 0, a.z), Vec3(b.x, 0, b.z)); };
    engine.Frames(150, 1.0f / 60.0f);
    EXPECT_TRUE(npc->HasTarget()) << "the sensor works during the countdown";
    EXPECT_NEAR(planar(body->Position(), Vec3(2, 0, -3)), 0.0f, 1e-4f);
    EXPECT_NEAR(SphereRadius("Npc"), 5.0f, 1e-5f) << "the sphere keeps its scene-data radius while waiting";

    game->SetIsGamePlay(true);
    engine.Frames(30, 1.0f / 60.0f);
    EXPECT_GT(planar(body->Position(), Vec3(2, 0, -3)), 0.5f) << "it drives once the game runs";
}

namespace
{
struct FlowerCase
{
    const char* name;
    std::vector<std::string> sideTiles; ///< tiles to the mower's right and left
    const char* expectedGoal;           ///< tile taken as the new goal, or nullptr
    bool expectDetour;                  ///< the detour point 3 units to the right is set
};
} // namespace

class NpcFlowerAhead : public NpcScene, public ::testing::WithParamInterface<FlowerCase>
{
};

TEST_P(NpcFlowerAhead, AnUncutFlowerAheadDropsAGemGoal)
{
    const FlowerCase& c = GetParam();
    // The mower stands at (6, 0, 6) facing +z; the flower is 2 units ahead; the gem lies beyond it.
    std::vector<std::string> objects = {Mower("Npc", 0, {6, 0, 6}, 0.5f), Tile("Flower", {6, 0, 8}, true),
                                        R"({ "name": "Gem", "tag": "Gem", "position": [6, 0, 12] })"};
    objects.insert(objects.end(), c.sideTiles.begin(), c.sideTiles.end());
    LoadAndStart(objects, true);
    NpcObj* npc = Npc("Npc");
    Transform& gem = GameObject::Find("Gem")->GetTransform();
    npc->SetTarget(&gem);
    npc->SetTargetGrass(nullptr);

    OneStep();
    NavMeshAgent* agent = GameObject::Find("Npc")->GetComponent<NavMeshAgent>();
    if (c.expectedGoal != nullptr)
    {
        ASSERT_NE(npc->Target(), nullptr);
        EXPECT_EQ(npc->Target(), &GameObject::Find(c.expectedGoal)->GetTransform());
        EXPECT_EQ(npc->TargetGrass(), TileAt(c.expectedGoal));
        EXPECT_NEAR(Vec3::Distance(agent->Destination(), npc->Target()->Position()), 0.0f, 0.3f);
    }
    else
    {
        EXPECT_EQ(npc->Target(), nullptr) << "the gem goal is dropped";
    }
    if (c.expectDetour)
    {
        EXPECT_NEAR(Vec3::Distance(npc->DetourPoint(), Vec3(9, 0, 6)), 0.0f, 1e-4f);
        EXPECT_NEAR(Vec3::Distance(agent->Destination(), Vec3(9, 0, 6)), 0.0f, 0.3f);
    }
    else
    {
        EXPECT_EQ(npc->DetourPoint(), Vec3::Zero());
    }
    if (c.expectedGoal == nullptr && !c.expectDetour)
    {
        EXPECT_NEAR(Vec3::Distance(agent->Destination(), Vec3(0, 0, 0)), 0.0f, 0.3f)
            << "with no goal and no detour the destination is the world origin";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sideways, NpcFlowerAhead,
    ::testing::Values(
        FlowerCase{"GrassOnTheRightBecomesTheGoal", {Tile("Right", {10, 0, 6})}, "Right", false},
        FlowerCase{"GrassOnTheLeftWhenTheRightIsEmpty", {Tile("Left", {1, 0, 6})}, "Left", false},
        FlowerCase{"NothingSidewaysGivesTheDetourToTheRight", {}, nullptr, true},
        FlowerCase{"AFlowerOnTheRightIsNotFollowedByALeftCast",
                   {Tile("RightFlower", {9, 0, 6}, true), Tile("Left", {3, 0, 6})},
                   nullptr,
                   false}),
    [](const ::testing::TestParamInfo<FlowerCase>& testInfo) { return std::string(testInfo.param.name); });

TEST_F(NpcScene, GrassStandingWhereAFlowerStandsIsTakenFlowerAndAllAfterTwoTurnsAway)
{
    // The only grass on the field stands where a flower stands (a flower rectangle listed before
    // the grass one): steering round the flower for ever would never cut it.
    LoadAndStart({Mower("Npc", 0, {0, 0, -8}), Tile("Flower", {0, 0, 0}, true), Tile("Under", {0, 0, 0})},
                 true);
    GrassObj* under = TileAt("Under");
    int guard = 0;
    while (!under->IsBroken() && ++guard < static_cast<int>(40.0f / STEP))
        OneStep();
    EXPECT_TRUE(under->IsBroken()) << "the mower circled the flower for 40 s";
    EXPECT_TRUE(TileAt("Flower")->IsBroken()) << "the flower went with it";
}

TEST_F(NpcScene, TurnsAwayFromFlowersCountSinceTheLastCutWhateverTheGoal)
{
    // Three grass goals lie behind one flower, with a tile to the right to turn to. A goal given up
    // beyond the flowers is followed by the next beyond them: counted per goal, the turns would start
    // again with each, and the mower would circle the bed for ever.
    LoadAndStart({Mower("Npc", 0, {6, 0, 6}, 0.5f), Tile("Flower", {6, 0, 8}, true), Tile("A", {6, 0, 12}),
                  Tile("B", {6, 0, 13}), Tile("C", {6, 0, 14}), Tile("Right", {10, 0, 6})},
                 true);
    NpcObj* npc = Npc("Npc");
    Transform& body = GameObject::Find("Npc")->GetTransform();
    auto aimAt = [&](const char* name)
    {
        body.SetPosition({6, 0, 6}); // facing the flower again, whichever way the last step turned it
        body.LookAt({6, 0, 8});
        npc->SetTarget(&GameObject::Find(name)->GetTransform());
        npc->SetTargetGrass(TileAt(name));
        OneStep();
        return npc->TargetGrass();
    };
    EXPECT_EQ(aimAt("A"), TileAt("Right")) << "the first turn away";
    EXPECT_EQ(aimAt("B"), TileAt("Right")) << "the second, for another goal";
    EXPECT_EQ(aimAt("C"), TileAt("C")) << "two turns since the last cut: through the flowers";
    // A cut starts the count again.
    game->CountCut(GameObject::Find("Npc"), false);
    EXPECT_EQ(aimAt("A"), TileAt("Right")) << "a turn away again after the cut";
}

TEST_F(NpcScene, AGoalItBringsNoNearerForThreeSecondsIsLeftAndPassedOverForFive)
{
    // The goal stands on a block the navigation mesh goes round: the mower parks at its edge.
    LoadAndStart({Mower("Npc", 0, {0, 0, -8}), Tile("OnTheBlock", {0, 1.0f, 0}),
                  R"({ "name": "Block", "position": [0, 0.5, 0], "components": [
                       { "type": "Platform.BoxCollider", "m_size": [4, 1, 4] },
                       { "type": "Platform.NavMeshObstacle" } ] })"},
                 true);
    NpcObj* npc = Npc("Npc");
    int guard = 0;
    while (!npc->HasTarget() && ++guard < 100)
        OneStep();
    ASSERT_EQ(npc->TargetGrass(), TileAt("OnTheBlock"));
    float held = 0.0f;
    while (npc->TargetGrass() == TileAt("OnTheBlock") && held < 10.0f)
    {
        OneStep();
        held += STEP;
    }
    EXPECT_LT(held, NpcObj::GIVE_UP_TIME + 4.0f) << "the mower kept a goal it could not get nearer to";
    EXPECT_GT(held, NpcObj::GIVE_UP_TIME) << "given up before it had the time to get there";
    EXPECT_TRUE(npc->IsIgnored(*GameObject::Find("OnTheBlock")));
    for (int i = 0; i < static_cast<int>(4.0f / STEP); ++i)
        OneStep();
    EXPECT_NE(npc->TargetGrass(), TileAt("OnTheBlock")) << "taken again while it is passed over";
}

TEST_F(NpcScene, BesideTheFenceTheDetourPastAFlowerGoesLeftWhereTheRightIsOffTheField)
{
    // The ground ends 2 units to the mower's right: a detour point there would never be reached.
    LoadAndStart({Mower("Npc", 0, {18, 0, 0}, 0.5f), Tile("Flower", {18, 0, 2}, true),
                  R"({ "name": "Gem", "tag": "Gem", "position": [18, 0, 6] })"},
                 true);
    NpcObj* npc = Npc("Npc");
    npc->SetTarget(&GameObject::Find("Gem")->GetTransform());
    npc->SetTargetGrass(nullptr);
    OneStep();
    EXPECT_EQ(npc->Target(), nullptr) << "the gem goal is dropped";
    EXPECT_NEAR(Vec3::Distance(npc->DetourPoint(), Vec3(15, 0, 0)), 0.0f, 1e-3f)
        << "detour at " << npc->DetourPoint().x << ", " << npc->DetourPoint().z;
}
