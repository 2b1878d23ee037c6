// The round as the shipped scenes play it, in this process: nothing moves,
// cuts or scores once the game has finished; the rivals finish levels where
// grass stands under flowers without the player's help; a gem goal off the
// field is dropped; every mower works along the fence and none goes past it;
// thrown gems land as far as measured; the variants' autopilots drive through
// their controls only.
#include "game/field/FieldBounds.h"
#include "game/field/GrassObj.h"
#include "game/gems/ItemManager.h"
#include "game/mowers/PlayerFencerObj.h"
#include "game/mowers/RotatingBladePlObj.h"
#include "game/pilots/Autopilot.h"
#include "game/rivals/NpcObj.h"
#include "game/round/RoundDirector.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/EventLog.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/ShippedRound.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace Platform;
using Pellora::FieldBounds;
using Pellora::NpcObj;
using ShippedTests::ShippedRound;

namespace
{

const char* const MOWERS[] = {"Player", "Npc0", "Npc1", "Npc2"};

Vec3 PositionOf(const char* name)
{
    return ShippedRound::Object(name).GetTransform().Position();
}

float Planar(Vec3 a, Vec3 b)
{
    return Vec3::Distance(Vec3(a.x, 0, a.z), Vec3(b.x, 0, b.z));
}

} // namespace

class ShippedScene : public ::testing::TestWithParam<const char*>
{
};

TEST_P(ShippedScene, NothingMovesCutsOrScoresOnceTheGameHasFinished)
{
    ShippedRound round;
    ASSERT_TRUE(round.Load(GetParam(), 0));
    // No reload after the ranking: the finished scene is what is watched.
    ShippedRound::Object("RoundDirector").GetComponent<Pellora::RoundDirector>()->SetEnabled(false);
    ASSERT_TRUE(round.RunUntilPlaying());
    ASSERT_TRUE(round.PlayToEnd(120.0f)) << "the round did not end within 120 s";

    std::array<int32_t, 4> scores{};
    std::array<Vec3, 4> at{};
    for (int i = 0; i < 4; ++i)
    {
        scores[static_cast<size_t>(i)] = ShippedRound::Game()->GetScore(i);
        at[static_cast<size_t>(i)] = PositionOf(MOWERS[i]);
    }
    const int32_t standing = ShippedRound::Field()->Count();
    // Long enough for a coasting mower or a sliding blade to reach the next tile.
    round.RunUntil([] { return false; }, 3.0f);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(ShippedRound::Game()->GetScore(i), scores[static_cast<size_t>(i)])
            << MOWERS[i] << " scored after the ranking was fixed";
        EXPECT_LT(Planar(PositionOf(MOWERS[i]), at[static_cast<size_t>(i)]), 0.01f)
            << MOWERS[i] << " moved after the finish";
    }
    EXPECT_EQ(ShippedRound::Field()->Count(), standing) << "a tile was cut after the finish";
}

TEST_P(ShippedScene, ARoundEndsTheSameWithItsVisualsLeftOutAsAHeadlessRunLeavesThem)
{
    // The round's finish as the event log has it: every mower's score, cuts, gems and idle time.
    auto play = [&](bool visuals)
    {
        Application::SetUpdatesVisuals(visuals);
        EventLog::ClearLines();
        std::string finish;
        {
            ShippedRound round;
            EXPECT_TRUE(round.Load(GetParam(), 3, 7));
            ShippedRound::Object("RoundDirector").GetComponent<Pellora::RoundDirector>()->SetEnabled(false);
            EXPECT_TRUE(round.RunUntilPlaying());
            EXPECT_TRUE(round.PlayToEnd(120.0f));
            for (const std::string& line : EventLog::Lines())
                if (line.find("\"event\":\"game_finished\"") != std::string::npos)
                    finish = line;
        }
        Application::SetUpdatesVisuals(true);
        return finish;
    };
    const std::string seen = play(true);
    ASSERT_FALSE(seen.empty()) << "no game_finished line";
    EXPECT_EQ(play(false), seen) << "something the game plays by reads what only the picture shows";
}

TEST_P(ShippedScene, EveryMowerWorksAlongTheFenceAndNoneLeavesTheFieldOnTheLargestLevel)
{
    ShippedRound round;
    // Level 4 fills the field up to a unit from the fence.
    ASSERT_TRUE(round.Load(GetParam(), 4));
    ASSERT_TRUE(round.RunUntilPlaying());
    const FieldBounds* bounds = FieldBounds::Current();
    ASSERT_NE(bounds, nullptr) << "the scene has no fenced field";
    const Vec3 centre = bounds->GetTransform().Position();
    std::array<int, 4> outsideFrames{};
    std::array<float, 4> nearest{99.0f, 99.0f, 99.0f, 99.0f}; // closest approach to the fence
    ASSERT_TRUE(round.PlayToEnd(120.0f,
                                [&]
                                {
                                    for (size_t i = 0; i < 4; ++i)
                                    {
                                        const Vec3 at = PositionOf(MOWERS[i]);
                                        const float gap =
                                            std::min(bounds->Size().x * 0.5f - std::abs(at.x - centre.x),
                                                     bounds->Size().y * 0.5f - std::abs(at.z - centre.z));
                                        nearest[i] = std::min(nearest[i], gap);
                                        outsideFrames[i] += bounds->Contains(at) ? 0 : 1;
                                    }
                                }));
    for (size_t i = 0; i < 4; ++i)
    {
        // Each of them at the fence, the computer mowers as much as the player: the fence was put to the
        // test.
        EXPECT_LT(nearest[i], 1.5f) << MOWERS[i] << " never came near the fence";
        EXPECT_EQ(outsideFrames[i], 0) << MOWERS[i] << " was outside the fence";
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ShippedScene, ::testing::Values("Game", "GameFencer", "GameBlade"));

namespace
{
struct IdleCase
{
    int level;
    bool curve; ///< the shipped difficulty curve, or the plain computer mower without one
};

void PrintTo(const IdleCase& c, std::ostream* os)
{
    *os << "level " << c.level << (c.curve ? " with the curve" : " plain");
}
} // namespace

class IdlePlayerLevel : public ::testing::TestWithParam<IdleCase>
{
};

TEST_P(IdlePlayerLevel, TheRivalsFinishALevelWithGrassUnderFlowersWithinTwoMinutes)
{
    // Levels 3 and 4 each have ten or more grass tiles standing where a flower stands: a rival that
    // only ever steers round the flower leaves them, and the round never gets down to nine.
    ShippedRound round;
    ASSERT_TRUE(round.Load("Game", GetParam().level, 2));
    ShippedRound::Object("Player").GetComponent<Pellora::Autopilot>()->SetEnabled(false);
    if (!GetParam().curve)
        ShippedRound::Object("Rivals").SetActive(false);
    ASSERT_TRUE(round.RunUntilPlaying());
    const Vec3 start = PositionOf("Player");
    EXPECT_TRUE(round.PlayToEnd(120.0f))
        << ShippedRound::Field()->Count() << " grass tiles still stand after 120 s with an idle player";
    EXPECT_LT(Planar(PositionOf("Player"), start), 0.01f) << "the player should have stood still";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, IdlePlayerLevel,
    ::testing::Values(IdleCase{3, true}, IdleCase{4, true}, IdleCase{3, false}, IdleCase{4, false}),
    [](const auto& testInfo)
    { return "Level" + std::to_string(testInfo.param.level) + (testInfo.param.curve ? "Curve" : "Plain"); });

TEST(ShippedField, TheNavigationMeshEndsAtTheFence)
{
    ShippedRound round;
    ASSERT_TRUE(round.Load("Game", 0));
    round.engine.Frame();
    Vec3 hit;
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f));
    EXPECT_TRUE(NavMesh::SamplePosition({27, 0, -20}, hit, 0.5f)) << "the mesh reaches the fence";
    EXPECT_FALSE(NavMesh::SamplePosition({29.5f, 0, -20}, hit, 1.0f)) << "past the east fence";
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, -40}, hit, 5.0f)) << "far past the south fence";
}

TEST(ShippedField, AGemGoalOffTheFieldIsDroppedAndTheMowerDrivesOn)
{
    ShippedRound round;
    ASSERT_TRUE(round.Load("Game", 0));
    ASSERT_TRUE(round.RunUntilPlaying());
    round.RunUntil([] { return false; }, 1.0f);
    GameObject& lost = GameObject::Create("LostGem");
    lost.SetTag("Gem");
    lost.GetTransform().SetPosition({45, 0.2f, 0});
    NpcObj* npc = ShippedRound::Object("Npc1").GetComponent<NpcObj>();
    npc->SetTargetGrass(nullptr);
    npc->SetTarget(&lost.GetTransform());
    // Planted with no detour past a flower under way: a detour is driven out before any goal is tried.
    npc->SetDetourPoint(Vec3::Zero());
    round.RunUntil([] { return false; }, 0.1f);
    EXPECT_NE(npc->Target(), &lost.GetTransform()) << "the unreachable gem is still the goal";
    // How far it drives in the next second, along its way.
    float driven = 0.0f;
    Vec3 last = PositionOf("Npc1");
    round.RunUntil(
        [&]
        {
            driven += Planar(PositionOf("Npc1"), last);
            last = PositionOf("Npc1");
            return false;
        },
        1.0f);
    EXPECT_NE(npc->Target(), &lost.GetTransform()) << "the sensor handed the gem back";
    EXPECT_GT(driven, 2.0f) << "the mower parked";
}

namespace
{
struct Throw
{
    const char* name;
    Vec3 from;
    Vec3 direction;
    float flight; ///< how far from `from` it comes to rest, measured on the shipped gem
};

/// The shipped gem (Templates/Gem) lands about five units ahead on the open field after a hop about
/// 0.6 high, and stops at a fence it is thrown at. A change of its mass, drag or throw changes this table.
constexpr float GEM_HOP_HEIGHT = 0.61f;
constexpr float GEM_LANDING_TOLERANCE = 0.1f;
} // namespace

TEST(ShippedGemThrow, LandsAsFarAsMeasuredComesToRestAndStaysOnTheField)
{
    const std::vector<Throw> throws = {{"centre +x", {0, 0, 0}, {1, 0, 0}, 4.77f},
                                       {"centre -x", {-5, 0, 5}, {-1, 0, 0}, 4.83f},
                                       {"centre +z", {5, 0, -5}, {0, 0, 1}, 4.77f},
                                       {"centre -z", {10, 0, 10}, {0, 0, -1}, 4.83f},
                                       {"east fence", {26, 0, 12}, {1, 0, 0}, 1.70f},
                                       {"north fence", {-12, 0, 26}, {0, 0, 1}, 1.70f},
                                       {"south-east corner", {25, 0, -25}, {0.7071f, 0, -0.7071f}, 3.96f}};
    ShippedRound round;
    ASSERT_TRUE(round.Load("Game", 0));
    round.engine.Frame();
    // All at once, before the countdown ends: the mowers stand at their starts, far from every throw.
    Pellora::ItemManager* items = Pellora::ItemManager::Instance();
    ASSERT_NE(items, nullptr);
    std::vector<Handle<GameObject>> gems;
    for (const Throw& t : throws)
    {
        GameObject& spot = GameObject::Create(std::string("Spot ") + t.name);
        spot.GetTransform().SetPosition(t.from);
        items->PopItem(Pellora::ItemManager::ItemType::Gem, spot.GetTransform(), t.direction);
        ASSERT_FALSE(items->GetTransform().Children().empty());
        gems.emplace_back(&items->GetTransform().Children().back()->GetGameObject());
    }
    std::vector<float> peak(throws.size(), 0.0f);
    round.RunUntil(
        [&]
        {
            for (size_t i = 0; i < gems.size(); ++i)
                if (gems[i])
                    peak[i] = std::max(peak[i], gems[i]->GetTransform().Position().y);
            return false;
        },
        2.5f);
    const FieldBounds* bounds = FieldBounds::Current();
    ASSERT_NE(bounds, nullptr);
    for (size_t i = 0; i < throws.size(); ++i)
    {
        const Throw& t = throws[i];
        ASSERT_TRUE(gems[i]) << t.name << ": the gem is gone within 2.5 s";
        const Vec3 at = gems[i]->GetTransform().Position();
        EXPECT_TRUE(bounds->Contains(at)) << t.name << ": the gem left the field";
        EXPECT_LT(gems[i]->GetComponent<Rigidbody>()->Velocity().Length(), 0.3f)
            << t.name << ": still moving";
        EXPECT_NEAR(peak[i], GEM_HOP_HEIGHT, 0.05f) << t.name << ": the hop";
        EXPECT_LT(at.y, 0.5f) << t.name << ": not on the ground";
        EXPECT_NEAR(Planar(at, t.from), t.flight, GEM_LANDING_TOLERANCE)
            << t.name << ": where it came to rest";
    }
}

namespace
{
struct Control
{
    const char* scene;
    /// Switches off the character's own controls (what reads the stick or the flicks).
    std::function<void(GameObject&)> disable;
};

void PrintTo(const Control& c, std::ostream* os)
{
    *os << c.scene;
}
} // namespace

class VariantAutopilot : public ::testing::TestWithParam<Control>
{
};

TEST_P(VariantAutopilot, DrivesTheCharacterOnlyThroughItsOwnControls)
{
    for (bool controls : {true, false})
    {
        ShippedRound round;
        ASSERT_TRUE(round.Load(GetParam().scene, 0));
        if (!controls)
            GetParam().disable(ShippedRound::Object("Player"));
        ASSERT_TRUE(round.RunUntilPlaying());
        const Vec3 start = PositionOf("Player");
        round.RunUntil([] { return false; }, 8.0f);
        if (controls)
        {
            EXPECT_GT(Planar(PositionOf("Player"), start), 5.0f) << "the autopilot does not drive";
            EXPECT_GT(ShippedRound::Game()->GetScore(0), 0) << "the autopilot does not cut";
        }
        else
        {
            EXPECT_LT(Planar(PositionOf("Player"), start), 0.05f) << "it moved the character directly";
            EXPECT_EQ(ShippedRound::Game()->GetScore(0), 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Variants, VariantAutopilot,
    ::testing::Values(Control{"GameFencer", [](GameObject& o)
                              { o.GetComponent<Pellora::PlayerFencerObj>()->SetEnabled(false); }},
                      Control{"GameBlade", [](GameObject& o)
                              { o.GetComponent<Pellora::RotatingBladePlObj>()->SetEnabled(false); }}),
    [](const auto& testInfo) { return std::string(testInfo.param.scene); });

class WalkingCharacter : public ::testing::TestWithParam<const char*>
{
};

TEST_P(WalkingCharacter, StopsAtTheFenceWhenSteeredIntoIt)
{
    ShippedRound round;
    ASSERT_TRUE(round.Load(GetParam(), 0));
    ShippedRound::Object("Player").GetComponent<Pellora::Autopilot>()->SetEnabled(false);
    ASSERT_TRUE(round.RunUntilPlaying());
    UI::Joystick* stick = ShippedRound::Game()->JoyStick()->GetComponent<UI::Joystick>();
    ASSERT_NE(stick, nullptr);
    const FieldBounds* bounds = FieldBounds::Current();
    ASSERT_NE(bounds, nullptr);
    bool stayed = true;
    // Full right for long enough to cross the field and more.
    round.RunUntil(
        [&]
        {
            stick->SetAxesFromCode(1.0f, 0.0f);
            stayed = stayed && bounds->Contains(PositionOf("Player"));
            return false;
        },
        14.0f);
    EXPECT_TRUE(stayed) << "the character went through the fence";
    EXPECT_GT(PositionOf("Player").x, 26.0f) << "it should have got to the fence";
}

INSTANTIATE_TEST_SUITE_P(Characters, WalkingCharacter, ::testing::Values("Game", "GameFencer"));
