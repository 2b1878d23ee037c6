// Grass and flower tiles cut by blades: the count, the scores, the vibration,
// the effect, gems, regrowth and destruction, in small built fields.
#include "game/gems/ItemObj.h"
#include "tests/support/GameTestWorld.h"

#include <cmath>

using namespace Platform;
using Pellora::GrassObj;

namespace
{

class GrassTile : public GameTests::GameWorld
{
protected:
    /// A field of the "GrassOnly" pattern (six tiles) with `grass` as the grass template, plus `others`.
    void BuildField(std::vector<std::string> others = {}, const std::string& grass = "TestGrass",
                    const std::string& pattern = "GrassOnly")
    {
        Save().SetInt("level", 0);
        others.push_back(GameTests::Game());
        others.push_back(GameTests::Field({pattern}, grass));
        Load(others);
        // The build takes a varying number of frames, so readiness is awaited. A failed check here
        // ends only this method, not the test that called it.
        ASSERT_TRUE(RunUntil([&] { return Builder().IsReady(); }, 2.0f));
        Frame();
    }
    // Positions are compared with a small tolerance. The result is null when no tile stands there,
    // so callers that may miss should check it.
    static GrassObj* TileAt(float x, float z)
    {
        for (GrassObj* t : Tiles())
            if (std::fabs(t->GetTransform().Position().x - x) < 1e-4f &&
                std::fabs(t->GetTransform().Position().z - z) < 1e-4f)
                return t;
        return nullptr;
    }
    static GameObject& Find(const char* name) { return *GameObject::Find(name); }
    static void MoveTo(const char* name, Vec3 at) { GameObject::Find(name)->GetTransform().SetPosition(at); }
    static size_t Vibrations() { return VibrationService::Requests().size(); }
};

// Mowers start here, clear of the tiles, so that a cut happens only in the frame a test picks.
constexpr Vec3 AWAY{50, 0, 50};

} // namespace

TEST_F(GrassTile, CutByThePlayerLeavesTheCountScoresGrassVibratesAndShowsTheEffectFor1_5Seconds)
{
    BuildField({GameTests::Mower("Player", "Player", AWAY)});
    GrassObj* tile = TileAt(1, 0.5f);
    ASSERT_NE(tile, nullptr);
    Handle<GrassObj> handle(tile);
    MoveTo("Player", {1, 0.2f, 0.5f});
    Frame();
    ASSERT_TRUE(tile->IsBroken());
    EXPECT_EQ(Builder().Count(), 5);
    // A cut is worth 2 points, and grass points are part of the total score, so both figures
    // match.
    EXPECT_EQ(GameFlow().PlayerGrassScore(), 2);
    EXPECT_EQ(GameFlow().PlayerScore(), 2);
    EXPECT_EQ(Vibrations(), 1u);
    EXPECT_FALSE(tile->GetTransform().Find("Normal")->GetGameObject().ActiveSelf());
    EXPECT_TRUE(tile->GetTransform().Find("Broken")->GetGameObject().ActiveSelf());
    // The handle turns false once the effect is destroyed, which a plain pointer could not show.
    Handle<GameObject> effect(&tile->GetTransform().Find("TestEffect")->GetGameObject());
    ASSERT_TRUE(effect);
    MoveTo("Player", AWAY);
    // Frames are 1/60 s: 84 of them make 1.4 s, and the 12 after that bring it to 1.6 s, so the
    // two checks enclose the 1.5 s.
    Frames(84); // 1.4 s
    EXPECT_TRUE(effect);
    Frames(12);
    EXPECT_FALSE(effect) << "the effect goes 1.5 s after the cut";
    EXPECT_TRUE(handle->IsBroken()) << "no regrowth without m_isRespawn";
    EXPECT_EQ(Builder().Count(), 5);
}

TEST_F(GrassTile, OnlyTheFirstBladeScoresATileEvenWhenTwoTouchItInTheSameStep)
{
    // Both mowers have the player's tag and touch the same tile from the start, so scoring it
    // twice would show as 4 points and a count of 4.
    BuildField({GameTests::Mower("Player", "Player", {1, 0.2f, 0.5f}),
                GameTests::Mower("Other", "Player", {1, 0.2f, 0.5f})});
    Frame();
    EXPECT_EQ(Builder().Count(), 5);
    EXPECT_EQ(GameFlow().PlayerGrassScore(), 2);
}

TEST_F(GrassTile, AFlowerScoresAndVibratesButNeverCountsNorDropsAGem)
{
    // Forty flowers under one blade; with one gem in twenty cuts a grass field this size would drop some.
    BuildField({GameTests::Mower("Player", "Player", AWAY, 6.0f),
                R"({ "name": "ItemManager", "components": [ { "type": "Pellora.ItemManager",
                     "m_itemObjs": [ { "templateObj": "Templates/TestGem", "type": "Gem" } ] } ] })"},
               "TestGrass", "LowerCaseGrass");
    // The flowers stand in 8 columns from x -3.5 to 3.5 and 5 rows from z 3 to 7.
    Load({R"({ "name": "MoreFlowers", "children": [)" +
          []
          {
              std::string tiles;
              for (int i = 0; i < 40; ++i)
                  tiles += std::string(i ? "," : "") +
                           R"({ "name": "F", "template": "Templates/TestFlower", "position": )" +
                           GameTests::Vec(
                               {static_cast<float>(i % 8) - 3.5f, 0, static_cast<float>(i / 8) + 3.0f}) +
                           " }";
              return tiles;
          }() +
          "] }"});
    Frame();
    // From here the farthest flower is about 5.3 units away, within the blade's reach of 6, and
    // the pattern's own tiles are nearer still.
    MoveTo("Player", {0, 0.2f, 3});
    Frames(3);
    int cut = 0;
    std::vector<GrassObj*> flowers = GameObject::Find("MoreFlowers")->GetComponentsInChildren<GrassObj>();
    for (GrassObj* t : Tiles())
        flowers.push_back(t);
    for (GrassObj* t : flowers)
        cut += t->IsBroken() ? 1 : 0;
    // The 40 added flowers and the six tiles of the pattern make 46. The count is 0 from the start
    // because none of them is grass.
    EXPECT_EQ(cut, 46);
    EXPECT_EQ(Builder().Count(), 0);
    // Flowers add to the grass score just as grass does, 2 points each; only the count of standing
    // grass ignores them.
    EXPECT_EQ(GameFlow().PlayerGrassScore(), 2 * cut);
    EXPECT_EQ(Vibrations(), 1u) << "one vibration however many tiles in 0.1 s";
    EXPECT_TRUE(GameObject::Find("ItemManager")->GetComponentsInChildren<Pellora::ItemObj>().empty());
}

TEST_F(GrassTile, AboutOneGrassCutInTwentyThrowsOutAGemFlyingTheWayTheMowerFaces)
{
    BuildField({R"({ "name": "ItemManager", "components": [ { "type": "Pellora.ItemManager",
                     "m_itemObjs": [ { "templateObj": "Templates/TestGem", "type": "Gem" } ] } ] })"});
    std::string tiles;
    // A block of 20 by 20 tiles, x from -9.5 to 9.5 and z from 3 to 22, which a blade of 30 placed
    // near its middle covers whole.
    for (int i = 0; i < 400; ++i)
        tiles +=
            std::string(i ? "," : "") + R"({ "name": "G", "template": "Templates/TestGrass", "position": )" +
            GameTests::Vec({static_cast<float>(i % 20) - 9.5f, 0, static_cast<float>(i / 20) + 3.0f}) + " }";
    Load({R"({ "name": "Meadow", "children": [)" + tiles + "] }",
          GameTests::Mower("Player", "Player", AWAY, 30.0f)});
    Frame();
    MoveTo("Player", {0, 0.2f, 12});
    Frames(2);
    int cut = 0;
    for (GrassObj* t : GameObject::Find("Meadow")->GetComponentsInChildren<GrassObj>())
        cut += t->IsBroken() ? 1 : 0;
    // The range for the gems below only makes sense for exactly 400 cuts, so the test stops here
    // if some tile was missed.
    ASSERT_EQ(cut, 400);
    size_t gems = GameObject::Find("ItemManager")->GetComponentsInChildren<Pellora::ItemObj>().size();
    // At one in twenty, 400 cuts give 20 gems on average with a spread of about 4.4. The limits
    // leave wide room on both sides, so chance seldom breaks the test while a clearly wrong rate
    // does.
    EXPECT_GE(gems, 8u);
    EXPECT_LE(gems, 36u);
}

TEST_F(GrassTile, ACutByAComputerMowerScoresForItsIdWithoutVibrating)
{
    // The small blade touches only the tile at (-1, -0.5), so the count falls by one.
    BuildField({GameTests::Mower("Npc", "NPC", {-1, 0.2f, -0.5f}, 0.3f, 2)});
    Frame();
    EXPECT_EQ(Builder().Count(), 5);
    EXPECT_EQ(GameFlow().GetScore(3), 2) << "computer mower Id 2 is mower number 3";
    EXPECT_EQ(GameFlow().PlayerScore(), 0);
    EXPECT_EQ(Vibrations(), 0u);
}

TEST_F(GrassTile, ABodyThatIsNoBladeCutsNothing)
{
    // The box covers the three tiles at z 0.5 and carries the player's tag, so neither touch nor
    // tag may be enough to cut; the body must also be a blade.
    BuildField({R"({ "name": "Body", "tag": "Player", "position": [0, 0.2, 0.5], "components": [
        { "type": "Platform.Rigidbody", "m_isKinematic": true, "m_useGravity": false },
        { "type": "Platform.BoxCollider", "m_size": [3, 1, 1] } ] })"});
    Frames(3);
    EXPECT_EQ(Builder().Count(), 6);
    EXPECT_EQ(GameFlow().PlayerScore(), 0);
}

TEST_F(GrassTile, AGrownBackTileStandsAndCountsAgainAtItsFormerPlaceFiveToSevenSecondsAfterTheCut)
{
    BuildField({GameTests::Mower("Player", "Player", AWAY)}, "TestRegrowingGrass");
    GrassObj* tile = TileAt(0, -0.5f);
    ASSERT_NE(tile, nullptr);
    Transform& view = *tile->GetTransform().Find("Normal");
    // The resting place is read before the cut because the view is moved while the tile grows
    // back.
    const Vec3 home = view.Position();
    MoveTo("Player", {0, 0.2f, -0.5f});
    Frame();
    // The mower has to leave, or it would be standing on the tile when it grows back.
    MoveTo("Player", AWAY);
    ASSERT_TRUE(tile->IsBroken());
    const float cutAt = Time::GameTime();
    bool sawRise = false;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            // A view that shows while the tile still counts as broken is the rising phase. Being
            // more than 0.5 below its resting place proves that it starts underground.
            if (view.GetGameObject().ActiveSelf() && tile->IsBroken())
                sawRise = sawRise || view.Position().y < home.y - 0.5f;
            return !tile->IsBroken();
        },
        8.0f));
    const float stoodAt = Time::GameTime() - cutAt;
    // The wait is 4 to 6 s and the rise takes 1 s more, which gives 5 to 7 s; 0.05 s is allowed
    // for whole frames.
    EXPECT_GE(stoodAt, 4.0f + 1.0f - 0.05f);
    EXPECT_LE(stoodAt, 6.0f + 1.0f + 0.05f);
    EXPECT_TRUE(sawRise) << "the standing view rises out of the ground while the tile cannot be cut";
    // The view must end exactly where it began. A small error left by each rise would add up over
    // repeated regrowth.
    EXPECT_EQ(view.Position(), home);
    EXPECT_FALSE(tile->GetTransform().Find("Broken")->GetGameObject().ActiveSelf());
    EXPECT_EQ(Builder().Count(), 6);
    MoveTo("Player", {0, 0.2f, -0.5f});
    Frame();
    EXPECT_TRUE(tile->IsBroken()) << "the collider is on again";
}

TEST_F(GrassTile, ADestroyedStandingTileLeavesTheCountOnce)
{
    BuildField();
    GrassObj* tile = TileAt(-1, 0.5f);
    Destroy(tile->GetGameObject());
    // The second request comes before the first has been followed by a frame, and must not take
    // the tile off the count again. The builder's count and the grid's must agree afterwards.
    Destroy(tile->GetGameObject());
    Frame();
    EXPECT_EQ(Builder().Count(), 5);
    EXPECT_EQ(Builder().Grid().StandingCount(), 5);
}

TEST_F(GrassTile, IdleTilesHaveNoPerFrameOrPerStepWork)
{
    // A field can hold thousands of tiles, so one callback per frame on each would be costly.
    // Giving GrassObj such a method sets its bit in the mask and fails this test.
    constexpr uint32_t perFrame = CB_UPDATE | CB_FIXED_UPDATE | CB_LATE_UPDATE | CB_ANIMATOR_IK | CB_GUI;
    EXPECT_EQ(CallbackMaskOf<GrassObj>() & perFrame, 0u);
}
