// Gems: the throw, the cool-down before they can be taken, the pick-up by the
// first mower only, the lifetime and the shrink-out at the end of the game.
#include "game/gems/ItemManager.h"
#include "game/gems/ItemObj.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Assets.h"
#include "tests/support/GameTestWorld.h"

using namespace Platform;
using Pellora::ItemManager;
using Pellora::ItemObj;

namespace
{

constexpr Vec3 AWAY{50, 0, 50};

class Gem : public GameTests::GameWorld
{
protected:
    void SetUp() override
    {
        // "Second" carries the player's tag too, so a gem taken twice would show up as 20 points
        // in the player's score instead of 10.
        Load({GameTests::Game(), GameTests::Mower("Player", "Player", AWAY),
              GameTests::Mower("Rival", "NPC", AWAY, 0.3f, 1), GameTests::Mower("Second", "Player", AWAY),
              R"({ "name": "ItemManager", "components": [ { "type": "Pellora.ItemManager",
                   "m_itemObjs": [ { "templateObj": "Templates/TestGem", "type": "Gem" } ] } ] })",
              R"({ "name": "Spot", "position": [0, 0, 0] })"});
        Frame();
    }
    /// A gem lying still at the origin (the test gem does not fall); its root.
    GameObject* PlaceGem(const char* path = "Templates/TestGem")
    {
        GameObject* gem = Instantiate(Assets::LoadTemplate(path), Vec3{0, 0, 0}, Quat::Identity());
        // A check that aborts cannot be used in a method that returns a value, so a missing gem is
        // reported here and null is handed back.
        EXPECT_NE(gem, nullptr);
        return gem;
    }
    static void MoveTo(const char* name, Vec3 at) { GameObject::Find(name)->GetTransform().SetPosition(at); }
    /// Runs frames until `seconds` of game time have passed since `since`.
    void RunTo(float since, float seconds)
    {
        // Frame times add up with small rounding errors; without the margin a sum just short of
        // the target would cost one frame too many. Time counts from `since`, so repeated calls
        // with the same start do not add up.
        while (Time::GameTime() - since < seconds - 1e-4f)
            Frame();
    }
};

} // namespace

TEST_F(Gem, IsNotTakenAt0_3SecondsButIsTakenAt0_6AsOtherScore)
{
    Handle<GameObject> gem(PlaceGem());
    const float created = Time::GameTime();
    RunTo(created, 0.3f);
    MoveTo("Player", {0, 0, 0});
    // The mower rests on the gem for three frames and is then taken away, so the later pick-up
    // starts from a fresh contact after the cool-down.
    Frames(3);
    EXPECT_TRUE(gem) << "still cooling down";
    MoveTo("Player", AWAY);
    RunTo(created, 0.6f);
    MoveTo("Player", {0, 0, 0});
    Frames(2);
    EXPECT_FALSE(gem);
    EXPECT_EQ(GameFlow().PlayerScore(), 10);
    EXPECT_EQ(GameFlow().PlayerGrassScore(), 0) << "a gem is other score";
    ASSERT_NE(GameObject::Find("Player")->GetTransform().Find("TestEffect"), nullptr)
        << "the pick-up effect follows the mower";
    // The effect is a child of the mower, so this is its place relative to the mower: 0.6 above
    // it, wherever it drives.
    EXPECT_EQ(GameObject::Find("Player")->GetTransform().Find("TestEffect")->LocalPosition(),
              Vec3(0, 0.6f, 0));
}

TEST_F(Gem, TwoMowersTouchingItInTheSameStepScoreItOnce)
{
    Handle<GameObject> gem(PlaceGem());
    RunTo(Time::GameTime(), 0.6f);
    // Both mowers are put within reach before the next frame runs, so their contacts arrive
    // together and the first one has to close the gem to the other.
    MoveTo("Player", {0.1f, 0, 0});
    MoveTo("Second", {-0.1f, 0, 0});
    Frames(2);
    EXPECT_FALSE(gem);
    EXPECT_EQ(GameFlow().PlayerScore(), 10) << "taken once, by the first contact";
}

TEST_F(Gem, AComputerMowerTakesItForItsOwnId)
{
    Handle<GameObject> gem(PlaceGem());
    RunTo(Time::GameTime(), 0.6f);
    MoveTo("Rival", {0, 0, 0});
    Frames(2);
    EXPECT_FALSE(gem);
    // GetScore takes the mower's number, which is one more than its Id.
    EXPECT_EQ(GameFlow().GetScore(2), 10) << "Id 1 is mower number 2";
    EXPECT_EQ(GameFlow().PlayerScore(), 0);
}

TEST_F(Gem, NobodyTakesItAndItShrinksFromFiveSecondsAndIsGoneALittleAfterSix)
{
    Handle<GameObject> gem(PlaceGem());
    // The shrinking is applied to the "Body" child and not to the root, so that is where the scale
    // has to be read.
    Transform& body = *gem->GetTransform().Find("Body");
    const float created = Time::GameTime();
    RunTo(created, 4.9f);
    EXPECT_EQ(body.LocalScale(), Vec3(2, 2, 2));
    RunTo(created, 5.5f);
    // The shrink runs from 5 s to 6 s, so at 5.5 s the scale of 2 is down to 1. It loses 2 per
    // second, so the tolerance of 0.1 allows for three frames.
    EXPECT_NEAR(body.LocalScale().x, 1.0f, 0.1f) << "halfway through the 1 s shrink";
    RunTo(created, 6.0f);
    // The gem outlasts its shrink by a moment: it must still exist at 6.0 s and be gone by 6.1 s.
    EXPECT_TRUE(gem);
    RunTo(created, 6.1f);
    EXPECT_FALSE(gem);
}

TEST_F(Gem, AtTheEndOfTheGameEveryGemShrinksAwayWithinASecond)
{
    // One gem is about 2 s old and the other one frame old when the game ends. Neither is near its
    // own 5 s limit, so only the end of the game can make them shrink, even during the cool-down.
    Handle<GameObject> old(PlaceGem());
    RunTo(Time::GameTime(), 2.0f);
    Handle<GameObject> fresh(PlaceGem());
    Frame();
    GameFlow().GameFinish();
    Frames(2);
    EXPECT_LT(fresh->GetTransform().Find("Body")->LocalScale().x, 2.0f) << "shrinking from the end on";
    RunTo(Time::GameTime(), 1.1f);
    EXPECT_FALSE(old);
    EXPECT_FALSE(fresh);
}

TEST_F(Gem, PopItemPlacesItAtTheParentAndThrowsItUpAndAlongThePopVector)
{
    ItemManager* items = ItemManager::Instance();
    ASSERT_NE(items, nullptr);
    items->PopItem(ItemManager::ItemType::Gem, GameObject::Find("Spot")->GetTransform(), {1, 0, 0});
    // The gem takes its place from the "Spot" but hangs under the manager, so the search starts
    // there. ItemObj sits on a child, and the body that is thrown on its parent.
    std::vector<ItemObj*> gems = items->GetGameObject().GetComponentsInChildren<ItemObj>();
    ASSERT_EQ(gems.size(), 1u);
    GameObject& root = *gems[0]->GetGameObject().ParentObject();
    EXPECT_EQ(root.GetTransform().Position(), Vec3(0, 0, 0));
    // The speed is read before a frame runs, so it is still the bare impulse over the mass: 7 /
    // 0.5 = 14 along the pop vector and 3 / 0.5 = 6 upwards.
    Vec3 v = root.GetComponent<Rigidbody>()->Velocity();
    // An impulse of (7, 3, 0) on a body of mass 0.5.
    EXPECT_NEAR(v.x, 14.0f, 1e-3f);
    EXPECT_NEAR(v.y, 6.0f, 1e-3f);
    EXPECT_NEAR(v.z, 0.0f, 1e-3f);
}

TEST_F(Gem, PopItemWithoutATemplateForTheTypeCreatesNothing)
{
    // The fixture's scene has a manager with a gem template, so it must go first for Instance to
    // return the one without.
    Unload();
    Load({R"({ "name": "EmptyItems", "components": [ { "type": "Pellora.ItemManager" } ] })",
          R"({ "name": "Spot" })"});
    ItemManager* empty = ItemManager::Instance();
    ASSERT_NE(empty, nullptr);
    empty->PopItem(ItemManager::ItemType::Gem, GameObject::Find("Spot")->GetTransform(), {1, 0, 0});
    EXPECT_EQ(empty->GetTransform().ChildCount(), 0);
}

TEST_F(Gem, ADriftingGemComesToAMowerPassingCloseOnceItCanBeTakenAndNotToOneFurtherOff)
{
    MoveTo("Player", {1.5f, 0, 0}); // out of reach of the gem's trigger, inside its drift
    MoveTo("Rival", {-3.5f, 0, 0}); // beyond the drift
    Handle<GameObject> gem(PlaceGem("Templates/TestDriftGem"));
    const float created = Time::GameTime();
    // The player is within the drift from the start, so a gem still at the origin after 0.4 s
    // shows that the pull waits for the cool-down.
    RunTo(created, 0.4f);
    ASSERT_TRUE(gem);
    EXPECT_LT(gem->GetTransform().Position().Length(), 1e-3f) << "it lies still while it cools down";
    RunTo(created, 1.2f);
    EXPECT_FALSE(gem) << "drawn to the mower and taken";
    EXPECT_EQ(GameFlow().PlayerScore(), 10);
    EXPECT_EQ(GameFlow().GetScore(2), 0);

    MoveTo("Player", {3.5f, 0, 0});
    Handle<GameObject> second(PlaceGem("Templates/TestDriftGem"));
    // Both mowers are now 3.5 away on opposite sides. The first gem was gone within 1.2 s, so 1.5
    // s is long enough for a wrong pull to show.
    RunTo(Time::GameTime(), 1.5f);
    ASSERT_TRUE(second) << "nobody passes close enough";
    EXPECT_LT(second->GetTransform().Position().Length(), 1e-3f);
}
