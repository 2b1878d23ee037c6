// The computer mowers' difficulty curve: the blend by level, the order of the
// steps, the player's speed as the ceiling, the level shifted by the player's
// recent results, the plain mower without one, and the shipped curve as the
// rivals drive it, over a whole round and over its last tiles.
#include "game/field/BreakObjectManager.h"
#include "game/field/GrassGrid.h"
#include "game/field/GrassObj.h"
#include "game/mowers/PlayerObj.h"
#include "game/rivals/NpcObj.h"
#include "game/rivals/RecentResults.h"
#include "game/rivals/RivalDifficulty.h"
#include "tests/support/GameTestWorld.h"
#include "tests/support/ShippedRound.h"

#include <cmath>
#include <functional>
#include <vector>

using namespace Platform;
using Pellora::RivalDifficulty;
using Pellora::RivalLevel;

namespace
{

// Loads a curve from JSON text, so that each test states just the steps and fields it is about.
class Curve : public GameTests::GameWorld
{
protected:
    /// A scene with one curve whose steps are `steps` (JSON objects).
    RivalDifficulty& LoadCurve(const std::string& steps)
    {
        // The closing text ends the step list, the component, the component list and the object in
        // that order. An empty `steps` still gives valid JSON, a curve with an empty list.
        Load({R"({ "name": "Rivals", "components": [ { "type": "Pellora.RivalDifficulty", "m_levels": [)" +
              steps + "] } ] }"});
        Frame();
        // The reference points into the loaded scene and is good only as long as that scene
        // stands.
        return *GameObject::Find("Rivals")->GetComponent<RivalDifficulty>();
    }
};

// One level to look up and the values the curve should give there; the level may lie outside the
// steps.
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
    // Level 9 is nine tenths of the way from step 0 to step 10, so its speed is 0.7 + 0.9 x 0.2 =
    // 0.88 and its look-ahead 3 + 0.9 x 1 = 3.9. Levels -3 and 57 get the end steps unchanged;
    // nothing is extended past them.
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
    // The sink has to be in place before the curve loads, since the warning comes during loading.
    // It keeps only warnings that name the curve, so other log lines cannot upset the count.
    const int sink = Log::AddSink(
        [&](LogLevel level, std::string_view text)
        {
            if (level == LogLevel::Warning && text.find("RivalDifficulty") != std::string_view::npos)
                warnings.emplace_back(text);
        });
    RivalDifficulty& curve = LoadCurve(R"({ "level": 10, "speed": 0.9 }, { "level": 0, "speed": 0.5 })");
    // The sink writes to a local vector by reference, so it is removed before that vector goes out
    // of scope.
    Log::RemoveSink(sink);
    // Level 5 is halfway between 0.5 at level 0 and 0.9 at level 10, which gives 0.7 once the
    // steps are in order.
    EXPECT_NEAR(curve.ForLevel(5).speed, 0.7f, 1e-5f);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("rising level order"), std::string::npos) << warnings[0];
}

TEST_F(Curve, ValuesOutOfRangeAreLoggedWithTheirStepAndClamped)
{
    LogCapture log;
    RivalDifficulty& curve =
        LoadCurve(R"({ "level": 0, "speed": -1, "gemChance": 1.5 }, { "level": 5, "nearestGoal": -0.2 })");
    // The index in the message is the step's place in the list, not its level: the step for level
    // 5 is m_levels[1].
    EXPECT_EQ(log.Count(LogLevel::Warning, "m_levels[0].speed"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "m_levels[0].gemChance"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "m_levels[1].nearestGoal"), 1);
    // Clamping puts a value exactly on its bound, so these compare without a tolerance: -1 becomes
    // 0, 1.5 becomes 1 and -0.2 becomes 0.
    EXPECT_EQ(curve.ForLevel(0).speed, 0.0f);
    EXPECT_EQ(curve.ForLevel(0).gemChance, 1.0f);
    EXPECT_EQ(curve.ForLevel(5).nearestGoal, 0.0f);
}

TEST_F(Curve, NoStepDrivesARivalFasterThanThePlayerNotEvenToCatchUp)
{
    LogCapture log;
    // Speeds are shares of the player's speed, so 1 is the ceiling for both the normal and the
    // catch-up speed.
    RivalDifficulty& curve = LoadCurve(R"({ "level": 0, "speed": 1.2, "catchUp": 3, "catchUpSpeed": 1.25 })");
    EXPECT_EQ(log.Count(LogLevel::Warning, "m_levels[0].speed"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "m_levels[0].catchUpSpeed"), 1);
    EXPECT_EQ(curve.ForLevel(0).speed, 1.0f);
    EXPECT_EQ(curve.ForLevel(0).catchUpSpeed, 1.0f);
}

TEST_F(Curve, TheRivalsPlayALevelUpPerWinMoreThanLossesAmongTheLastFiveNeverBelowZero)
{
    struct Case
    {
        const char* stored; ///< the save store's record, or nullptr for none (an older save file)
        int level;
        int played;
        const char* after; ///< the record after a win
    };
    // The last case: a stray letter is left out, and only the last five results are kept.
    const Case cases[] = {
        {nullptr, 4, 4, "W"},     {"WWWWW", 4, 9, "WWWWW"},      {"LLLLW", 4, 1, "LLLWW"},
        {"LLLLL", 2, 0, "LLLLW"}, {"WxWWWWLL", 10, 11, "WWLLW"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored ? c.stored : "no record");
        // The store carries over from one case to the next, so a case without a record has to
        // delete the key rather than just leave it unset.
        auto& save = Save();
        if (c.stored)
            save.SetString(std::string(Pellora::RecentResults::KEY), c.stored);
        else
            save.DeleteKey(std::string(Pellora::RecentResults::KEY));
        save.SetInt("level", c.level);
        EXPECT_EQ(RivalDifficulty::PlayedLevel(), c.played);
        // The win is added after the played level is read, so `played` belongs to the stored
        // record and `after` to the one with the win.
        Pellora::RecentResults::Add(true);
        EXPECT_EQ(save.GetString(std::string(Pellora::RecentResults::KEY), ""), c.after);
        EXPECT_EQ(save.GetInt("level", -1), c.level) << "the record leaves the level alone";
    }
}

TEST_F(Curve, AnEmptyCurveIsThePlainComputerMower)
{
    RivalDifficulty& curve = LoadCurve("");
    EXPECT_FALSE(curve.HasSteps());
    const RivalLevel step = curve.ForLevel(7);
    // A default-built RivalLevel holds the plain mower's values, and a curve without steps gives
    // the same for any level asked, here 7.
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
// ForEachRival compares this with the real player, so a change to the player's speed shows up
// there as well as in the rivals' figures.
constexpr float SHIPPED_PLAYER_SPEED = 5.0f;
// The rivals reach the player's speed at level 10. From there to level 15 only the look-ahead and
// the gem chance still rise among these three values.
constexpr ShippedStep SHIPPED_CURVE[] = {
    {0, 4.6f, 3.0f, 0.13f},  // 0.92 of the player's speed
    {2, 4.7f, 3.1f, 0.165f}, // halfway between the steps of levels 0 and 4
    {4, 4.8f, 3.2f, 0.2f},   {10, 5.0f, 3.5f, 0.3f}, {15, 5.0f, 4.0f, 1.0f}, {19, 5.0f, 4.0f, 1.0f},
    {25, 5.0f, 4.0f, 1.0f},  {30, 5.0f, 4.0f, 1.0f}, // past the last step: the player's own speed, never
                                                     // more
};

/// Runs `check` on each computer mower of the shipped "Game" at `level`, once they have started.
void ForEachRival(int level, bool curve,
                  const std::function<void(const Pellora::NpcObj&, const char*)>& check)
{
    // Each call builds its own round, so nothing carries over between levels. The mowers handed to
    // `check` live only as long as this local round, so `check` must not keep them.
    ShippedTests::ShippedRound round;
    // A failed assertion here leaves only this helper: `check` is not run, but the calling test
    // goes on to its next level.
    ASSERT_TRUE(round.Load("Game", level));
    if (!curve)
        ShippedTests::ShippedRound::Object("Rivals").SetActive(false);
    // The rivals start in this frame, so the curve has to be switched off before it to have no
    // part in their values.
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
                         // Speed() is in world units, the curve's share times the player's 5.0. At
                         // level 2 the share is 0.94, halfway between 0.92 and 0.96, which gives
                         // 4.7.
                         EXPECT_NEAR(npc.Speed(), step.speed, 1e-4f) << name << " at level " << step.level;
                         EXPECT_NEAR(npc.LookAhead(), step.lookAhead, 1e-4f)
                             << name << " at level " << step.level;
                         EXPECT_NEAR(npc.GemChance(), step.gemChance, 1e-4f)
                             << name << " at level " << step.level;
                     });
}

TEST(ShippedCurve, WithoutTheCurveEveryLevelHasThePlainRivalAtThePlayersSpeed)
{
    // These two levels would give away a curve still at work: level 0 would drive at 4.6, and
    // level 19 would look 4.0 ahead with a gem chance of 1.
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

TEST(ShippedCurve, NoRivalDrivesFasterThanThePlayerOverARoundCatchUpAndLastTilesIncluded)
{
    for (int level : {0, 19})
    {
        ShippedTests::ShippedRound round;
        ASSERT_TRUE(round.Load("Game", level, 3));
        ASSERT_TRUE(round.RunUntilPlaying());
        ASSERT_TRUE(round.PlayToEnd(120.0f));
        const Pellora::GameManager& game = *ShippedTests::ShippedRound::Game();
        const float player =
            ShippedTests::ShippedRound::Object("Player").GetComponent<Pellora::PlayerObj>()->Speed();
        // Tally 0 is the player's and 1 to 3 are the rivals'. This check comes first because the
        // ceiling below means little unless the player really reached full speed.
        EXPECT_NEAR(game.Tally(0).topSpeed, player, 1e-3f) << "the player drove at full speed";
        for (int npc = 1; npc <= 3; ++npc)
        {
            EXPECT_LE(game.Tally(npc).topSpeed, player * 1.001f) << "rival " << npc << " at level " << level;
            // The lower bound proves that the rival drove at all; one that stood still would pass
            // the ceiling check.
            EXPECT_GT(game.Tally(npc).topSpeed, 0.5f * player) << "rival " << npc << " at level " << level;
        }
    }
}

TEST(ShippedCurve, OverTheLastFewTilesEveryRivalDrivesAtThePlayersSpeedAndLeavesTheGems)
{
    ShippedTests::ShippedRound round;
    // At level 0 the curve holds rivals to 4.6, so reaching the player's 5.0 can only come from
    // the rule for the last tiles.
    ASSERT_TRUE(round.Load("Game", 0));
    ASSERT_TRUE(round.RunUntilPlaying());
    const float player =
        ShippedTests::ShippedRound::Object("Player").GetComponent<Pellora::PlayerObj>()->Speed();
    Pellora::BreakObjectManager& field = *ShippedTests::ShippedRound::Field();
    std::vector<Pellora::GrassObj*> tiles;
    // The tiles are gathered first and broken afterwards, so the grid does not change while it is
    // being walked.
    field.Grid().ForEachStanding([&](Pellora::GrassObj& t) { tiles.push_back(&t); });
    // The cast rounds down, so the tiles left standing never exceed the FEW_LEFT share of the
    // field: a product of 12.6 would keep 12.
    const size_t keep = static_cast<size_t>(Pellora::NpcObj::FEW_LEFT * static_cast<float>(field.MaxCount()));
    for (size_t i = keep; i < tiles.size(); ++i)
        tiles[i]->Break();
    // The condition is never true, so the round runs for the full 0.2 seconds and the rivals take
    // steps with the few tiles left.
    round.RunUntil([] { return false; }, 0.2f);
    GameObject& gem = GameObject::Create("LateGem");
    gem.SetTag("Gem");
    for (const char* name : {"Npc0", "Npc1", "Npc2"})
    {
        Pellora::NpcObj* npc = ShippedTests::ShippedRound::Object(name).GetComponent<Pellora::NpcObj>();
        EXPECT_NEAR(npc->Speed(), player, 1e-4f) << name;
        Transform* goal = npc->Target();
        // No step runs between the offers, so only an accepted gem could change the goal. At level
        // 0's chance of 0.13, a rival still open to gems would refuse all fifty only about once in
        // a thousand tries.
        for (int i = 0; i < 50; ++i) // as a gem in reach is offered step after step
            npc->OfferGem(gem);
        EXPECT_EQ(npc->Target(), goal) << name << " went for a gem over the last tiles";
    }
}
