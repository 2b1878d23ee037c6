// The computer mowers' difficulty curve: the blend by level, the order of the
// steps, the plain mower without one, and the shipped curve as the rivals
// drive it.
#include "game/mowers/PlayerObj.h"
#include "game/rivals/NpcObj.h"
#include "game/rivals/RivalDifficulty.h"
#include "tests/support/GameTestWorld.h"
#include "tests/support/ShippedRound.h"

#include <cmath>
#include <functional>

using namespace Platform;
using Pellora::RivalDifficulty;
using Pellora::RivalLevel;

namespace
{

class Curve : public GameTests::GameWorld
{
protected:
    /// A scene with one curve whose steps are `steps` (JSON objects).
    RivalDifficulty& LoadCurve(const std::string& steps)
    {
        Load({R"({ "name": "Rivals", "components": [ { "type": "Pellora.RivalDifficulty", "m_levels": [)" +
              steps + "] } ] }"});
        Frame();
        return *GameObject::Find("Rivals")->GetComponent<RivalDifficulty>();
    }
};

struct Blend
{
    int level;
    float speed, lookAhead, gemChance, searchRange, catchUp;
};

} // namespace

TEST_F(Curve, ALevelBetweenTwoStepsGetsTheirBlendAndOutsideThemTheNearestStep)
{
    RivalDifficulty& curve = LoadCurve(
        R"({ "level": 0, "speed": 0.7, "lookAhead": 3, "gemChance": 0.1, "searchRange": 4, "catchUp": 2 },
           { "level": 10, "speed": 0.9, "lookAhead": 4, "gemChance": 0.3, "searchRange": 6, "catchUp": 4 })");
    ASSERT_EQ(RivalDifficulty::Current(), &curve);
    const Blend cases[] = {{-3, 0.7f, 3.0f, 0.1f, 4.0f, 2.0f}, {0, 0.7f, 3.0f, 0.1f, 4.0f, 2.0f},
                           {5, 0.8f, 3.5f, 0.2f, 5.0f, 3.0f},  {9, 0.88f, 3.9f, 0.28f, 5.8f, 3.8f},
                           {10, 0.9f, 4.0f, 0.3f, 6.0f, 4.0f}, {57, 0.9f, 4.0f, 0.3f, 6.0f, 4.0f}};
    for (const Blend& c : cases)
    {
        const RivalLevel step = curve.ForLevel(c.level);
        EXPECT_NEAR(step.speed, c.speed, 1e-5f) << "level " << c.level;
        EXPECT_NEAR(step.lookAhead, c.lookAhead, 1e-5f) << "level " << c.level;
        EXPECT_NEAR(step.gemChance, c.gemChance, 1e-5f) << "level " << c.level;
        EXPECT_NEAR(step.searchRange, c.searchRange, 1e-5f) << "level " << c.level;
        EXPECT_NEAR(step.catchUp, c.catchUp, 1e-5f) << "level " << c.level;
    }
}

TEST_F(Curve, StepsOutOfOrderAreSortedWithAWarning)
{
    std::vector<std::string> warnings;
    const int sink = Log::AddSink(
        [&](LogLevel level, std::string_view text)
        {
            if (level == LogLevel::Warning && text.find("RivalDifficulty") != std::string_view::npos)
                warnings.emplace_back(text);
        });
    RivalDifficulty& curve = LoadCurve(R"({ "level": 10, "speed": 0.9 }, { "level": 0, "speed": 0.5 })");
    Log::RemoveSink(sink);
    EXPECT_NEAR(curve.ForLevel(5).speed, 0.7f, 1e-5f);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("rising level order"), std::string::npos) << warnings[0];
}

TEST_F(Curve, ValuesOutOfRangeAreLoggedWithTheirStepAndClamped)
{
    LogCapture log;
    RivalDifficulty& curve =
        LoadCurve(R"({ "level": 0, "speed": -1, "gemChance": 1.5 }, { "level": 5, "nearestGoal": -0.2 })");
    EXPECT_EQ(log.Count(LogLevel::Warning, "m_levels[0].speed"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "m_levels[0].gemChance"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "m_levels[1].nearestGoal"), 1);
    EXPECT_EQ(curve.ForLevel(0).speed, 0.0f);
    EXPECT_EQ(curve.ForLevel(0).gemChance, 1.0f);
    EXPECT_EQ(curve.ForLevel(5).nearestGoal, 0.0f);
}

TEST_F(Curve, AnEmptyCurveIsThePlainComputerMower)
{
    RivalDifficulty& curve = LoadCurve("");
    EXPECT_FALSE(curve.HasSteps());
    const RivalLevel step = curve.ForLevel(7);
    const RivalLevel plain;
    EXPECT_EQ(step.speed, plain.speed);
    EXPECT_EQ(step.lookAhead, Pellora::NpcObj::LOOK_AHEAD);
    EXPECT_EQ(step.gemChance, Pellora::NpcObj::GEM_SWITCH_CHANCE);
    EXPECT_EQ(step.nearestGoal, 0.0f);
    EXPECT_EQ(step.catchUp, 0.0f);
}

namespace
{

/// The shipped curve ("Rivals" in Game.json) as the rivals drive it at a level: speed in world units per
/// second (the player drives at SHIPPED_PLAYER_SPEED), look-ahead in world units, gem chance per step.
/// A retune of the curve changes this table and nothing else.
struct ShippedStep
{
    int level;
    float speed, lookAhead, gemChance;
};
constexpr float SHIPPED_PLAYER_SPEED = 5.0f;
constexpr ShippedStep SHIPPED_CURVE[] = {
    {0, 3.5f, 3.0f, 0.05f},     // 0.7 of the player's speed
    {5, 3.775f, 3.25f, 0.125f}, // halfway between the steps of levels 0 and 10
    {10, 4.05f, 3.5f, 0.2f},    {19, 4.6f, 4.0f, 0.4f}, {30, 4.6f, 4.0f, 0.4f}, // past the last step
};

/// Runs `check` on each computer mower of the shipped "Game" at `level`, once they have started.
void ForEachRival(int level, bool curve,
                  const std::function<void(const Pellora::NpcObj&, const char*)>& check)
{
    ShippedTests::ShippedRound round;
    ASSERT_TRUE(round.Load("Game", level));
    if (!curve)
        ShippedTests::ShippedRound::Object("Rivals").SetActive(false);
    round.engine.Frame();
    EXPECT_EQ(ShippedTests::ShippedRound::Object("Player").GetComponent<Pellora::PlayerObj>()->Speed(),
              SHIPPED_PLAYER_SPEED);
    for (const char* name : {"Npc0", "Npc1", "Npc2"})
        check(*ShippedTests::ShippedRound::Object(name).GetComponent<Pellora::NpcObj>(), name);
}

} // namespace

TEST(ShippedCurve, TheRivalsDriveLookAheadAndGoForGemsAsTheCurveSaysForTheLevel)
{
    for (const ShippedStep& step : SHIPPED_CURVE)
        ForEachRival(step.level, true,
                     [&](const Pellora::NpcObj& npc, const char* name)
                     {
                         EXPECT_NEAR(npc.Speed(), step.speed, 1e-4f) << name << " at level " << step.level;
                         EXPECT_NEAR(npc.LookAhead(), step.lookAhead, 1e-4f)
                             << name << " at level " << step.level;
                         EXPECT_NEAR(npc.GemChance(), step.gemChance, 1e-4f)
                             << name << " at level " << step.level;
                     });
}

TEST(ShippedCurve, WithoutTheCurveEveryLevelHasThePlainRivalAtThePlayersSpeed)
{
    for (int level : {0, 19})
        ForEachRival(level, false,
                     [&](const Pellora::NpcObj& npc, const char* name)
                     {
                         EXPECT_NEAR(npc.Speed(), SHIPPED_PLAYER_SPEED, 1e-4f)
                             << name << " at level " << level;
                         EXPECT_EQ(npc.LookAhead(), 3.0f) << name;
                         EXPECT_EQ(npc.GemChance(), 0.4f) << name;
                     });
}
