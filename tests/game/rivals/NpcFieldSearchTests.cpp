// The searches of the field a computer mower makes by its difficulty: from a
// little beyond it, away from the field's middle (the outward pull), in place
// of a sphere grown past its reach (a patch over a lone tile), and once it has
// gone long without a cut; and the gems it leaves with no grass near.
// Ten more tiles lie in a corner, so that the field does not count as finished.
#include "game/field/BreakObjectManager.h"
#include "game/field/GrassGrid.h"
#include "platform/scene/Assets.h"
#include "tests/support/GameTestWorld.h"
#include "tests/support/NpcScene.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Platform;
using namespace NpcTests;
using Pellora::BreakObjectManager;

namespace
{

class NpcFieldSearch : public NpcScene
{
protected:
    /// The scene with a field of `pattern` (test templates), a curve of one step `step` and the mower.
    void LoadWith(const std::string& pattern, const std::string& step, const std::string& mower)
    {
        Assets::SetRoot(GameTests::DataRoot());
        const std::string curve = R"({ "name": "Rivals", "components": [ { "type": "Pellora.RivalDifficulty",
            "m_levels": [ )" + step +
                                  " ] } ] }";
        LoadAndStart({GameTests::Field({pattern}), curve, mower}, false);
        for (int i = 0; i < 20 && !BreakObjectManager::Instance()->IsReady(); ++i)
            engine.Frame(STEP);
        ASSERT_TRUE(BreakObjectManager::Instance()->IsReady());
        Npc("Npc")->SetTarget(nullptr); // a goal the sensor may have set while the field went down
        Npc("Npc")->SetTargetGrass(nullptr);
        game->GameStart();
    }
    /// x of the goal tile the mower takes within `steps` steps, or a large value for none.
    float GoalX(int steps)
    {
        for (int i = 0; i < steps && !Npc("Npc")->HasTarget(); ++i)
            OneStep();
        return Npc("Npc")->HasTarget() ? Npc("Npc")->Target()->Position().x : 1e9f;
    }
};

} // namespace

TEST_F(NpcFieldSearch, AnOutwardPullTakesTheTileFurtherFromTheMiddleOverASlightlyNearerOne)
{
    const std::string mower = Mower("Npc", 0, {10, 0, 0});
    LoadWith("OutwardPair", R"({ "level": 0, "nearestGoal": 1.0 })", mower);
    EXPECT_FLOAT_EQ(GoalX(5), 7.0f) << "the nearer tile, towards the middle";
    engine->DestroySceneObjects();
    LoadWith("OutwardPair", R"({ "level": 0, "nearestGoal": 1.0, "outward": 2 })", mower);
    EXPECT_FLOAT_EQ(GoalX(5), 14.0f) << "the outer tile, a unit further";
}

TEST_F(NpcFieldSearch, ARacingMowerWhoseSphereOutgrowsItsReachTakesItsGoalFromTheField)
{
    // Almost never a look over the field by the draw: the sphere searches, and stops growing at 3 bases.
    LoadWith("FarTile", R"({ "level": 0, "nearestGoal": 0.0001, "searchRange": 2 })",
             Mower("Npc", 0, {0, 0, 0}, 2.0f));
    float widest = 0.0f;
    for (int i = 0; i < 200 && !Npc("Npc")->HasTarget(); ++i)
    {
        OneStep();

        widest = std::max(widest, SphereRadius("Npc"));
    }
    ASSERT_TRUE(Npc("Npc")->HasTarget()) << "the far grass was never found";
    // On the field it sees more than the lone tile 15 units off: the patch of ten beyond it.
    EXPECT_LT(Npc("Npc")->Target()->Position().z, -16.0f);
    EXPECT_LT(widest, 2.0f * Pellora::NpcObj::SPHERE_REACH + 0.5f) << "a sphere of 15 would have reached it";
}

TEST_F(NpcFieldSearch, AMowerBeatenToItsTilesHeadsForThePatchItWinsNotTheNearTileNorTheFarOne)
{
    // A parked rival sits beside the near tile; the mower's own blade is gone, so it never cuts.
    std::string mower = Mower("Npc", 0, {0, 0, 0});
    mower.replace(mower.find(R"({ "name": "Blade")"),
                  mower.find(R"({ "name": "Wheel")") - mower.find(R"({ "name": "Blade")"), "");
    Assets::SetRoot(GameTests::DataRoot());
    LoadWith("StrandedField", R"({ "level": 0, "nearestGoal": 1.0 })",
             mower + ",\n" + GameTests::Mower("Sitter", "NPC", {5, 0, 0}, 0.3f, 1));
    auto inPatch = [](float x) { return x >= 10.0f && x <= 14.0f; };
    EXPECT_PRED1(inPatch, GoalX(5)) << "the patch of ten it is first to, not the near tile the rival is on";
    while (Time::GameTime() - game->GameStartTime() <= Pellora::NpcObj::STRANDED_TIME + 0.1f)
        OneStep();
    Npc("Npc")->SetTarget(nullptr);
    Npc("Npc")->SetTargetGrass(nullptr);
    EXPECT_PRED1(inPatch, GoalX(5)) << "stranded, still the patch: not the lone tile across the field";
}

TEST_F(NpcFieldSearch, AMowerWithNoGrassNearLeavesAGemInReachAndOneWithGrassNearTakesIt)
{
    // FarTile's grass nearest the middle is the lone tile at z 15.
    struct Case
    {
        float z;
        bool takesGem;
    } const cases[] = {{0.0f, false}, {8.0f, true}};
    for (const Case& c : cases)
    {
        LoadWith("FarTile", R"({ "level": 0, "nearestGoal": 0.0001 })", Mower("Npc", 0, {0, 0, c.z}));
        NpcTests::LoadObjects(GemAt("Gem", {1, 0, c.z + 1}));
        for (int i = 0; i < 5; ++i)
            OneStep();
        EXPECT_EQ(Npc("Npc")->Target() == Tf("Gem"), c.takesGem) << "mower at z " << c.z;
        engine->DestroySceneObjects();
    }
}
