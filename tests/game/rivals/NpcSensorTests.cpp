// What the search sphere's sensor hands a computer mower, and the goal upkeep
// that follows, in small real scenes.
#include "game/field/GrassObj.h"
#include "game/rivals/NpcObj.h"
#include "game/round/GameManager.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/NpcScene.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace NpcTests;
using Pellora::GameManager;
using Pellora::GrassObj;
using Pellora::NpcObj;

namespace
{

/// The scene's computer mower "Npc" at hand.
class NpcSensorScene : public NpcScene
{
protected:
    // The base loads the scene first, because the lookup needs the mower to exist. Every scene of
    // this fixture must name its mower "Npc".
    void LoadAndStart(const std::vector<std::string>& objects, bool playing)
    {
        NpcScene::LoadAndStart(objects, playing);
        npc = Npc("Npc");
    }

    // Null until LoadAndStart has run, so a test loads its scene before it uses the pointer.
    NpcObj* npc = nullptr;
};

} // namespace

TEST_F(NpcSensorScene, AGemInReachTakesOverFromATileGoalInAboutFortyPercentOfTheSteps)
{
    // The game is not running, so the mower stays put for all the trials: the gem at 2 units and
    // the tile at 3 remain inside the 5-unit sphere.
    LoadAndStart({Mower("Npc", 0, {0, 0, 0}), Tile("Goal", {0, 0, 3}), GemAt("Gem", {2, 0, 0})}, false);
    int switched = 0;
    const int trials = 1000;
    for (int i = 0; i < trials; ++i)
    {
        // The tile goal is set again before each step, which makes every pass a separate trial.
        // Without this, a gem taken once would be counted in all the passes after it.
        npc->SetTarget(Tf("Goal"));
        npc->SetTargetGrass(TileAt("Goal"));
        OneStep();
        if (npc->Target() == Tf("Gem"))
        {
            ++switched;
            EXPECT_EQ(npc->TargetGrass(), nullptr) << "a gem goal has no tile";
        }
        else
        {
            EXPECT_EQ(npc->Target(), Tf("Goal"));
        }
    }
    // 400 expected; three standard deviations are 46.
    EXPECT_GT(switched, 354);
    // The deviation is the square root of 1000 x 0.4 x 0.6, about 15.5. Counts from 355 to 445
    // pass.
    EXPECT_LT(switched, 446);
}

TEST_F(NpcSensorScene, AMowerThatTakesEveryGoalFromTheFieldSwitchesItsSphereOffAndStillSeesGemsInReach)
{
    // A gemChance of 1 takes the luck out of the switch, so a single step settles the test.
    const std::string curve = R"({ "name": "Rivals", "components": [ { "type": "Pellora.RivalDifficulty",
        "m_levels": [ { "level": 0, "nearestGoal": 1.0, "gemChance": 1.0 } ] } ] })";
    // The far gem comes later in the tag list: were it seen, it would win over the near one.
    LoadAndStart({curve, Mower("Npc", 0, {0, 0, 0}), Tile("Goal", {0, 0, 3}), GemAt("Near", {3, 0, 0}),
                  GemAt("Far", {0, 0, -8})},
                 true);
    const SphereCollider* sphere = Tf("Npc")->Find("Search")->GetGameObject().GetComponent<SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_FALSE(sphere->Enabled()) << "the sphere would only report what the mower finds itself";
    npc->SetTarget(Tf("Goal"));
    npc->SetTargetGrass(TileAt("Goal"));
    OneStep();
    EXPECT_EQ(npc->Target(), Tf("Near"));
    EXPECT_EQ(npc->TargetGrass(), nullptr) << "a gem goal has no tile";
}

TEST_F(NpcSensorScene, WithoutAGoalFlowersAndCutTilesAreIgnoredAndAnUncutTileIsTaken)
{
    LoadAndStart({Mower("Npc", 0, {0, 0, 0}, 3.0f), Tile("Flower", {1, 0, 0}, true), Tile("Cut", {-1, 0, 0})},
                 false);
    TileAt("Cut")->Break();
    npc->SetTarget(nullptr); // the first frame may have taken it while it stood
    npc->SetTargetGrass(nullptr);
    // Both tiles lie 1 unit away, well inside the 3-unit sphere, so it is not distance that keeps
    // them from becoming goals.
    for (int i = 0; i < 20; ++i)
        OneStep();
    EXPECT_FALSE(npc->HasTarget()) << "a flower and a cut tile are no goals";
    NpcTests::LoadObjects(Tile("Late", {0, 0, 1}));
    OneStep();
    EXPECT_EQ(npc->Target(), Tf("Late"));
    EXPECT_EQ(npc->TargetGrass(), TileAt("Late"));
}

TEST_F(NpcSensorScene, WithoutAGoalAGemIsTakenAndTheTileGoalIsLeftAlone)
{
    // The old tile is about 12.7 units away, far outside the 3-unit sphere, so the sensor cannot
    // pick it as the target itself.
    LoadAndStart({Mower("Npc", 0, {0, 0, 0}, 3.0f), Tile("Old", {9, 0, 9})}, false);
    npc->SetTargetGrass(TileAt("Old")); // left over; only the target counts as the goal
    NpcTests::LoadObjects(GemAt("Gem", {1, 0, 1}));
    OneStep();
    EXPECT_EQ(npc->Target(), Tf("Gem"));
    EXPECT_EQ(npc->TargetGrass(), TileAt("Old")) << "the gem path does not touch the tile goal";
}

TEST_F(NpcSensorScene, AnUncutGoalTileWithinOneUnitIsDroppedAndTheSearchRestartsNearTheBase)
{
    // A tiny sphere and a tile 0.97 to the side, clear of the blade and of the sphere.
    LoadAndStart({Mower("Npc", 0, {0, 0, 0}, 0.2f), Tile("Goal", {0.97f, 0, 0})}, true);
    SphereCollider* sphere = Tf("Npc")->Find("Search")->GetGameObject().GetComponent<SphereCollider>();
    for (int i = 0; i < 10; ++i)
        OneStep();
    ASSERT_FALSE(npc->HasTarget());
    ASSERT_GT(sphere->Radius(), 1.1f * 0.2f) << "the search has widened";

    // The goal is set by hand, with the tile already nearer than the 1.0 at which a goal is
    // dropped.
    npc->SetTarget(Tf("Goal"));
    npc->SetTargetGrass(TileAt("Goal"));
    OneStep();
    EXPECT_FALSE(npc->HasTarget()) << "dropped within 1.0";
    EXPECT_FALSE(TileAt("Goal")->IsBroken()) << "although nobody cut it";
    EXPECT_FLOAT_EQ(sphere->Radius(), 0.2f) << "the step with a goal shrank the sphere";
    OneStep();
    // A search begins at the base radius and widens from there. Had the earlier search gone on
    // instead, the radius would be above the 0.22 checked before the goal was set.
    EXPECT_LE(sphere->Radius(), 1.1f * 0.2f) << "the new search starts from the base";
}

TEST_F(NpcSensorScene, ADetourPointOnAnAxisIsNeverADestinationWhileThereIsAGoal)
{
    LoadAndStart({Mower("Npc", 0, {-6, 0, -6}, 0.5f), Tile("Goal", {6, 0, 6})}, true);
    npc->SetTarget(Tf("Goal"));
    npc->SetTargetGrass(TileAt("Goal"));
    // With x at 0 this point lies on an axis. The step clears it to zero, the value for no detour,
    // and drives to the goal.
    npc->SetDetourPoint({0, 0, 5});
    OneStep();
    EXPECT_EQ(npc->DetourPoint(), Vec3::Zero());
    NavMeshAgent* agent = Tf("Npc")->GetGameObject().GetComponent<NavMeshAgent>();
    EXPECT_NEAR(Vec3::Distance(agent->Destination(), Vec3(6, 0, 6)), 0.0f, 0.3f);

    // Neither x nor z is 0 here, so the detour goes before the goal, which is still set.
    npc->SetDetourPoint({-3, 0, 4});
    OneStep();
    EXPECT_EQ(npc->DetourPoint(), Vec3(-3, 0, 4)) << "off both axes it is used";
    EXPECT_NEAR(Vec3::Distance(agent->Destination(), Vec3(-3, 0, 4)), 0.0f, 0.3f);
}
