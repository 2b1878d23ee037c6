// The person-like pilot: it plays a whole round through a finger on the
// joystick (never steering it from code), looks every quarter of a second,
// knows no way to grass it cannot see until the HUD's cue shows one, and
// leaves grass a rival is on to follow the cue.
#include "game/camera/ScreenView.h"
#include "game/field/GrassGrid.h"
#include "game/field/GrassObj.h"
#include "game/pilots/Autopilot.h"
#include "game/pilots/PersonPilot.h"
#include "game/rivals/NpcObj.h"
#include "game/round/RoundOptions.h"
#include "platform/core/objects/Transform.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/ShippedRound.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Platform;
using Pellora::GrassObj;
using Pellora::PersonPilot;
using Pellora::ScreenView;
using ShippedTests::ShippedRound;

namespace
{
/// The rounds of a test played by the person pilot.
struct PersonPiloted
{
    PersonPiloted()
    {
        Pellora::RoundOptions options;
        options.pilot = Pellora::Pilot::Person;
        Pellora::RoundOptions::Use(options);
    }
    ~PersonPiloted() { Pellora::RoundOptions::Use({}); }
};

PersonPilot& Pilot()
{
    return *ShippedRound::Object("Player").GetComponent<PersonPilot>();
}
} // namespace

class PersonPilotScene : public ::testing::TestWithParam<const char*>
{
};

TEST_P(PersonPilotScene, ItPlaysARoundWithAFingerOnTheJoystickAndLooksFourTimesASecond)
{
    PersonPiloted person;
    ShippedRound round;
    ASSERT_TRUE(round.Load(GetParam(), 0, 5));
    ASSERT_TRUE(round.RunUntilPlaying());
    EXPECT_FALSE(ShippedRound::Object("Player").GetComponent<Pellora::Autopilot>()->Enabled())
        << "one pilot at a time";
    const UI::Joystick* stick = GameObject::Find("/Canvas/Joystick")->GetComponent<UI::Joystick>();
    const int decisionsAtStart = Pilot().Decisions();
    int framesHeld = 0, framesFromCode = 0, frames = 0;
    ASSERT_TRUE(round.PlayToEnd(120.0f,
                                [&]
                                {
                                    if (ShippedRound::Game()->IsGameEnd())
                                        return;
                                    ++frames;
                                    // The ring shows while a pointer holds the stick (or code steers it).
                                    framesHeld += stick->Background()->GetGameObject().ActiveSelf() ? 1 : 0;
                                    framesFromCode += stick->IsSteeredFromCode() ? 1 : 0;
                                }))
        << "the round did not end within 120 s";
    EXPECT_GT(framesHeld, frames * 9 / 10) << "a finger holds the stick through the round";
    EXPECT_EQ(framesFromCode, 0);
    const float played = ShippedRound::PlayTime();
    EXPECT_NEAR(static_cast<float>(Pilot().Decisions() - decisionsAtStart), played * 4.0f, 2.0f);
    EXPECT_GT(ShippedRound::Game()->Tally(0).grass, 100) << "it mows its share";
}

INSTANTIATE_TEST_SUITE_P(Scenes, PersonPilotScene, ::testing::Values("Game", "GameFencer"));

TEST(PersonPilot, WithNoGrassInViewItKnowsNoWayToItUntilTheHudsCueShowsOne)
{
    PersonPiloted person;
    ShippedRound round;
    ASSERT_TRUE(round.Load("Game", 4, 2));
    for (const char* npc : {"Npc0", "Npc1", "Npc2"})
        ShippedRound::Object(npc).SetActive(false);
    GameObject& guide = *GameObject::Find("/Canvas/GrassGuide");
    guide.SetActive(false);
    ASSERT_TRUE(round.RunUntilPlaying());
    // Everything within sight of the start is cut, and a good way beyond it.
    const Vec3 start = ShippedRound::Object("Player").GetTransform().Position();
    std::vector<GrassObj*> tiles;
    ShippedRound::Field()->Grid().ForEachStanding([&](GrassObj& tile) { tiles.push_back(&tile); });
    for (GrassObj* tile : tiles)
        if (tile->GetTransform().Position().z < start.z + 60.0f && tile->GetTransform().Position().x < 14.0f)
            tile->Break();

    const int decisions = Pilot().Decisions();
    round.RunUntil([] { return false; }, 1.0f);
    EXPECT_GE(Pilot().Decisions() - decisions, 3);
    EXPECT_FALSE(Pilot().HasGoal()) << "no grass shows, so it has none to go for";
    EXPECT_EQ(Pilot().CueDecisions(), 0);

    // With the cue it heads the way the arrow points: the grass left is all to the east.
    guide.SetActive(true);
    const Vec3 before = ShippedRound::Object("Player").GetTransform().Position();
    round.RunUntil([] { return false; }, 1.5f);
    EXPECT_GT(Pilot().CueDecisions(), 0);
    const Vec3 moved = ShippedRound::Object("Player").GetTransform().Position() - before;
    EXPECT_GT(moved.x, 2.0f) << "towards the grass to the east";
}

TEST(PersonPilot, WhenTheOnlyGrassInViewIsARivalsItFollowsTheHudsCueInstead)
{
    PersonPiloted person;
    ShippedRound round;
    ASSERT_TRUE(round.Load("Game", 4, 2));
    for (const char* npc : {"Npc1", "Npc2"})
        ShippedRound::Object(npc).SetActive(false);
    ASSERT_TRUE(round.RunUntilPlaying());
    // A patch in view up and to the left, a rival parked just beyond it (facing away, so its blade
    // leaves it standing), and a strip far to the east, out of view.
    const Vec3 start = ShippedRound::Object("Player").GetTransform().Position();
    const Vec3 patch = start + Vec3{-6.0f, 0.0f, 8.0f};
    GameObject& rival = ShippedRound::Object("Npc0");
    rival.GetComponent<Pellora::NpcObj>()->SetEnabled(false);
    rival.GetTransform().SetPosition(patch + Vec3{0.0f, 0.0f, 4.0f});
    rival.GetTransform().SetRotation(Quat::Euler(0.0f, 0.0f, 0.0f));
    std::vector<GrassObj*> tiles;
    ShippedRound::Field()->Grid().ForEachStanding([&](GrassObj& tile) { tiles.push_back(&tile); });
    // The strip: the forty tiles east of x = 14 nearest to the start.
    std::vector<GrassObj*> east;
    for (GrassObj* tile : tiles)
        if (tile->GetTransform().Position().x > 14.0f)
            east.push_back(tile);
    ASSERT_GT(east.size(), 40u);
    auto away = [&](const GrassObj* t) { return Vec3::Distance(t->GetTransform().Position(), start); };
    std::sort(east.begin(), east.end(), [&](GrassObj* a, GrassObj* b) { return away(a) < away(b); });
    east.resize(40);
    ScreenView view;
    ASSERT_TRUE(view.Update());
    int patchShown = 0;
    for (GrassObj* tile : tiles)
    {
        const Vec3 at = tile->GetTransform().Position();
        const bool inPatch = std::abs(at.x - patch.x) < 1.5f && std::abs(at.z - patch.z) < 1.5f;
        const bool inStrip = std::find(east.begin(), east.end(), tile) != east.end();
        if (inPatch)
            patchShown += view.Shows(at + Vec3::Up() * ScreenView::SEEN_HEIGHT) ? 1 : 0;
        if (inStrip)
        {
            ASSERT_FALSE(view.Shows(at + Vec3::Up() * ScreenView::SEEN_HEIGHT)) << "the strip is in view";
        }
        if (!inPatch && !inStrip)
            tile->Break();
    }
    ASSERT_GT(patchShown, 0) << "the patch is out of view";

    const Vec3 before = ShippedRound::Object("Player").GetTransform().Position();
    round.RunUntil([] { return false; }, 1.5f);
    ASSERT_GT(ShippedRound::Field()->Count(), 9) << "the round ended under the test";
    EXPECT_GT(Pilot().CueDecisions(), 0);
    const Vec3 moved = ShippedRound::Object("Player").GetTransform().Position() - before;
    EXPECT_GT(moved.x, 2.0f) << "towards the strip to the east, not the rival's patch to the west";
}

TEST(PersonPilot, AGoalThatSlipsOffTheScreensEdgeIsRememberedForAMomentOneGoneFromViewIsNot)
{
    PersonPiloted person;
    ShippedRound round;
    ASSERT_TRUE(round.Load("Game", 0, 1));
    ASSERT_TRUE(round.RunUntilPlaying());
    const Transform& player = ShippedRound::Object("Player").GetTransform();
    ScreenView view;
    ASSERT_TRUE(view.Update());
    ScreenView::Glance seen;
    view.Look(&player, 10.0f, seen);
    const Vec3 at = player.Position();
    const Vec3 inView = at + Vec3{0.0f, 0.0f, 4.0f};
    const Vec3 offScreen = at + Vec3{60.0f, 0.0f, 0.0f};
    ASSERT_TRUE(view.Shows(inView + Vec3::Up() * ScreenView::SEEN_HEIGHT));
    ASSERT_FALSE(view.Shows(offScreen + Vec3::Up() * ScreenView::SEEN_HEIGHT));
    const float memory = PersonPilot::GOAL_MEMORY;
    struct Case
    {
        const char* what;
        Vec3 goal;
        float seenAgo;
        Vec3 blade;
        bool remembered;
    } cases[] = {
        {"off the edge, seen a moment ago", offScreen, 0.5f * memory, at, true},
        {"off the edge, seen too long ago", offScreen, memory + 0.25f, at, false},
        {"gone from a spot in view: cut", inView, 0.25f, at, false},
        {"under the blade", offScreen, 0.25f, offScreen, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PersonPilot::RemembersGoal(seen, c.goal, seen.time - c.seenAgo, c.blade), c.remembered)
            << c.what;
    // The look judges by the screen it was taken through; without a camera nothing was on it.
    EXPECT_TRUE(seen.Showed(inView + Vec3::Up() * ScreenView::SEEN_HEIGHT));
    EXPECT_FALSE(ScreenView::Glance{}.Showed(inView)) << "a look without a camera showed nothing";
}
