// The computer mowers' difficulty curve (blend by level, order, the plain mower
// without one), the round's tally of idle and outside time and gems, and the
// fenced field's bounds.
#include "game/field/FieldBounds.h"
#include "game/mowers/PlayerObj.h"
#include "game/rivals/NpcObj.h"
#include "game/rivals/RivalDifficulty.h"
#include "game/round/RoundTally.h"
#include "platform/core/objects/Transform.h"
#include "tests/support/GameTestWorld.h"
#include "tests/support/ShippedRound.h"

#include <cmath>

using namespace Platform;
using Pellora::FieldBounds;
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

TEST(ShippedCurve, TheRivalsDriveAtTheLevelsShareOfThePlayersSpeedAndAtItWithoutTheCurve)
{
    for (bool curve : {true, false})
        for (int level : {0, 19})
        {
            ShippedTests::ShippedRound round;
            ASSERT_TRUE(round.Load("Game", level));
            if (!curve)
                ShippedTests::ShippedRound::Object("Rivals").SetActive(false);
            round.engine.Frame();
            const float player =
                ShippedTests::ShippedRound::Object("Player").GetComponent<Pellora::PlayerObj>()->Speed();
            const float expected =
                curve ? player * RivalDifficulty::Current()->ForLevel(level).speed : player;
            for (const char* name : {"Npc0", "Npc1", "Npc2"})
            {
                EXPECT_NEAR(ShippedTests::ShippedRound::Object(name).GetComponent<Pellora::NpcObj>()->Speed(),
                            expected, 1e-4f)
                    << name << " at level " << level << (curve ? " with the curve" : " without it");
            }
            if (curve)
            {
                EXPECT_LT(RivalDifficulty::Current()->ForLevel(0).speed,
                          RivalDifficulty::Current()->ForLevel(19).speed)
                    << "the rivals get faster with the level";
            }
        }
}

namespace
{

class Tally : public GameTests::GameWorld
{
protected:
    void SetUp() override
    {
        Load({R"({ "name": "Field", "position": [100, 0, 0], "components": [
                   { "type": "Pellora.FieldBounds", "m_size": [10, 6] } ] })",
              R"({ "name": "You", "tag": "Player", "position": [100, 0, 0] })",
              R"({ "name": "Pl1", "tag": "NPC", "position": [100, 0, 0],
                   "components": [ { "type": "Pellora.NpcObj", "m_id": 0 } ] })"});
        Frame();
    }
};

} // namespace

TEST_F(Tally, TheLongestStretchWithoutACutCountsFromTheStartAndToTheFinish)
{
    Pellora::RoundTally round;
    round.Start(10.0f);
    round.Cut(0, false, 12.0f, true);
    round.Cut(0, true, 20.0f, true); // a flower cut is a cut too
    round.Cut(0, false, 21.0f, true);
    round.Cut(1, false, 11.0f, true);
    round.Finish(26.0f);
    EXPECT_FLOAT_EQ(round.Mower(0).longestIdle, 8.0f);
    EXPECT_FLOAT_EQ(round.Mower(1).longestIdle, 15.0f) << "from its last cut to the finish";
    EXPECT_FLOAT_EQ(round.Mower(2).longestIdle, 16.0f) << "no cut at all: the whole game";
    EXPECT_EQ(round.Mower(0).grass, 2);
    EXPECT_EQ(round.Mower(0).flowers, 1);
}

TEST_F(Tally, ACutBeforeTheStartOrAfterTheRunCountsButEndsNoStretch)
{
    Pellora::RoundTally round;
    round.Cut(0, false, 1.0f, false);
    round.Start(10.0f);
    round.Cut(0, false, 13.0f, false);
    round.Finish(14.0f);
    EXPECT_EQ(round.Mower(0).grass, 2);
    EXPECT_FLOAT_EQ(round.Mower(0).longestIdle, 4.0f);
}

TEST_F(Tally, OutsideTimeGrowsOnlyWhileAMowerIsOutsideTheFencedField)
{
    Pellora::RoundTally round;
    round.Start(0.0f);
    Transform& you = GameObject::Find("You")->GetTransform();
    you.SetPosition({104.9f, 0, 2.9f}); // inside, by a whisker
    round.Sample(0.5f);
    you.SetPosition({105.2f, 0, 0});
    round.Sample(0.25f);
    round.Sample(0.25f);
    you.SetPosition({100, 0, -3.5f});
    round.Sample(1.0f);
    EXPECT_FLOAT_EQ(round.Mower(0).outsideSeconds, 1.5f);
    EXPECT_FLOAT_EQ(round.Mower(1).outsideSeconds, 0.0f);
}

TEST_F(Tally, GemsNotTakenByTheFinishAreLost)
{
    Pellora::RoundTally round;
    round.Start(0.0f);
    for (int i = 0; i < 5; ++i)
        round.GemPopped();
    round.GemTaken(0);
    round.GemTaken(3);
    round.GemTaken(7); // no such mower
    round.Finish(9.0f);
    EXPECT_EQ(round.Gems().popped, 5);
    EXPECT_EQ(round.Gems().taken, 2);
    EXPECT_EQ(round.Gems().lost, 3);
    EXPECT_EQ(round.Mower(3).gems, 1);
}

TEST_F(Tally, TheFenceKeepsAWalkingCharactersCentreInsideAndASceneWithoutOneKeepsEverything)
{
    struct Case
    {
        Vec3 wanted, kept;
    };
    const float in = 5.0f - FieldBounds::BODY_MARGIN; // half of 10 less the margin
    const Case cases[] = {{{101, 0.3f, 1}, {101, 0.3f, 1}},
                          {{120, 0, 0}, {100 + in, 0, 0}},
                          {{80, 0, -9}, {100 - in, 0, -(3.0f - FieldBounds::BODY_MARGIN)}}};
    for (const Case& c : cases)
    {
        const Vec3 kept = FieldBounds::KeepInside(c.wanted);
        EXPECT_NEAR(Vec3::Distance(kept, c.kept), 0.0f, 1e-4f) << c.wanted.x << ", " << c.wanted.z;
    }
    Unload();
    EXPECT_EQ(FieldBounds::Current(), nullptr) << "the bounds went with their scene";
    EXPECT_EQ(FieldBounds::KeepInside({500, 0, 500}), Vec3(500, 0, 500));
}
