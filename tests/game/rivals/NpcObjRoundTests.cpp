// Whole rounds with the three computer mowers: the headless binary over five
// rounds of "Game" and one of each scene variant; and in this process a lone
// computer mower whose way crosses a flower bed of the shipped levels, with
// the look-ahead on and off.
#include "app/InitializeSystem.h"
#include "game/field/BreakObjectManager.h"
#include "game/field/GrassObj.h"
#include "game/pilots/Autopilot.h"
#include "game/rivals/NpcObj.h"
#include "game/rivals/RivalDifficulty.h"
#include "game/round/GameManager.h"
#include "main/AllComponents.h"
#include "platform/core/engine/Engine.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Application.h"
#include "platform/math/Quat.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/SceneManager.h"
#include "tests/support/RunBinary.h"
#include "tests/support/ShippedRound.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Platform;
using Pellora::GameManager;
using Pellora::GrassObj;
using Pellora::NpcObj;

namespace
{

std::filesystem::path Scratch(const std::string& name)
{
    auto dir =
        std::filesystem::temp_directory_path() / ("pellora-npc-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

/// The game_finished events of a headless run of `scene`.
std::vector<nlohmann::json> FinishedRounds(const std::string& scene, int games, std::string& output,
                                           int& exitCode)
{
    auto dir = Scratch(scene);
    auto events = dir / "events.jsonl";
    auto run =
        TestSupport::RunPellora("--headless --scene " + scene + " --games " + std::to_string(games) +
                                " --seed 1 --data-dir " + dir.string() + " --events " + events.string());
    output = run.output;
    exitCode = run.exitCode;
    std::vector<nlohmann::json> rounds;
    std::ifstream in(events);
    for (std::string line; std::getline(in, line);)
    {
        nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
        if (!e.is_discarded() && e.value("event", "") == "game_finished")
            rounds.push_back(e);
    }
    std::filesystem::remove_all(dir);
    return rounds;
}

} // namespace

class NpcRound : public ::testing::TestWithParam<std::pair<const char*, int>>
{
};

TEST_P(NpcRound, EveryMowerScoresInEveryRoundAndTheRoundsEndAsARaceShould)
{
    const auto [scene, games] = GetParam();
    std::string output;
    int exitCode = -1;
    std::vector<nlohmann::json> rounds = FinishedRounds(scene, games, output, exitCode);
    EXPECT_EQ(exitCode, 0) << output;
    ASSERT_EQ(static_cast<int>(rounds.size()), games) << output;
    int popped = 0, taken = 0;
    for (const nlohmann::json& round : rounds)
    {
        EXPECT_LE(round["game_time"].get<double>(), 120.0) << round.dump();
        std::map<int, int> scores;
        for (const nlohmann::json& entry : round["ranking"])
        {
            scores[entry["id"].get<int>()] = entry["score"].get<int>();
            EXPECT_LE(entry["outside_s"].get<double>(), 1.0) << "outside the fence: " << entry.dump();
            EXPECT_LE(entry["idle_s"].get<double>(), 15.0) << "no cut for long: " << entry.dump();
        }
        ASSERT_EQ(scores.size(), 4u) << round.dump();
        // The player too: the fencer and the blade play headless through their own controls.
        for (int id = 0; id <= 3; ++id)
            EXPECT_GT(scores[id], 0) << "mower " << id << " in " << round.dump();
        popped += round["stats"]["gems_popped"].get<int>();
        taken += round["stats"]["gems_taken"].get<int>();
    }
    EXPECT_GE(2 * taken, popped) << "gems that cannot be caught: " << taken << " of " << popped << " taken";
}

TEST(RivalsRace, OverTwentyLevelsThePlayerWinsMostRoundsButNotAllAndCloseToTheBestRival)
{
    // Levels 0-19 with the default autopilot: the rivals race, the player comes first more often than not.
    std::string output;
    int exitCode = -1;
    std::vector<nlohmann::json> rounds = FinishedRounds("Game", 20, output, exitCode);
    EXPECT_EQ(exitCode, 0) << output;
    ASSERT_EQ(rounds.size(), 20u) << output;
    int wins = 0;
    std::vector<double> ratios;
    for (const nlohmann::json& round : rounds)
    {
        wins += round["ranking"][0]["id"].get<int>() == 0 ? 1 : 0;
        int player = 0, best = 0;
        for (const nlohmann::json& entry : round["ranking"])
        {
            const int score = entry["score"].get<int>();
            if (entry["id"].get<int>() == 0)
                player = score;
            else
                best = std::max(best, score);
        }
        ratios.push_back(static_cast<double>(player) / std::max(1, best));
    }
    std::sort(ratios.begin(), ratios.end());
    const double median = 0.5 * (ratios[9] + ratios[10]);
    EXPECT_GE(wins, 10) << "the player wins too few rounds";
    EXPECT_LT(wins, 20) << "the player wins every round: the rivals do not race";
    EXPECT_LE(median, 1.3) << "the player is far ahead of the best rival";
}

INSTANTIATE_TEST_SUITE_P(Scenes, NpcRound,
                         ::testing::Values(std::pair<const char*, int>{"Game", 5},
                                           std::pair<const char*, int>{"GameFencer", 1},
                                           std::pair<const char*, int>{"GameBlade", 1}),
                         [](const auto& testInfo) { return std::string(testInfo.param.first); });

namespace
{

struct FlowerCrossing
{
    const char* name;
    int level;
    Vec3 from;  ///< where the lone computer mower is put, facing the goal
    Vec3 goal;  ///< a grass tile of the level's pattern on the far side of a flower bed
    bool curve; ///< the shipped difficulty curve, or the plain computer mower without one
};

void PrintTo(const FlowerCrossing& c, std::ostream* os)
{
    *os << c.name;
}

/// Flowers the lone computer mower cuts on its way to a goal behind a bed of the shipped level.
int FlowersCrossing(const FlowerCrossing& c, bool lookAhead)
{
    ShippedTests::ShippedRound round;
    if (!round.Load("Game", c.level))
        return -1;
    if (!c.curve)
        GameObject::Find("Rivals")->SetActive(false);
    GameObject::Find("Player")->GetComponent<Pellora::Autopilot>()->SetEnabled(false);
    GameObject::Find("Npc1")->SetActive(false);
    GameObject::Find("Npc2")->SetActive(false);
    if (!round.RunUntilPlaying())
        return -1;
    GameObject* mower = GameObject::Find("Npc0");
    NpcObj* npc = mower->GetComponent<NpcObj>();
    {
        // Gems would pull it off its way in either run: they are no part of what is measured.
        const Pellora::RivalDifficulty* steps = Pellora::RivalDifficulty::Current();
        Pellora::RivalLevel step = steps ? steps->ForLevel(c.level) : Pellora::RivalLevel{};
        step.gemChance = 0.0f;
        if (!lookAhead)
            step.lookAhead = 0.0f;
        npc->ApplyDifficulty(step);
    }
    Pellora::GrassObj* goal = nullptr;
    for (Pellora::GrassObj* tile : Pellora::BreakObjectManager::Instance()
                                       ->GetGameObject()
                                       .GetComponentsInChildren<Pellora::GrassObj>())
        if (Vec3::Distance(tile->GetTransform().Position(), c.goal) < 0.1f &&
            tile->Type() == Pellora::GrassObj::GrassType::Normal)
            goal = tile;
    if (!goal)
        return -1;
    mower->GetComponent<Platform::NavMeshAgent>()->Warp(c.from);
    mower->GetTransform().SetPosition(c.from);
    mower->GetTransform().SetRotation(Quat::LookRotation(c.goal - c.from, Vec3::Up()));
    npc->SetTargetGrass(goal);
    npc->SetTarget(&goal->GetTransform());
    const int before = GameManager::Instance()->Tally(1).flowers;
    round.RunUntil([] { return false; }, 4.0f);
    return GameManager::Instance()->Tally(1).flowers - before;
}

} // namespace

class NpcFlowerBed : public ::testing::TestWithParam<FlowerCrossing>
{
};

TEST_P(NpcFlowerBed, AComputerMowerSteersRoundTheFlowersBeforeItsGoal)
{
    // The same start, goal and random sequence with the look-ahead on and off: the straight way
    // crosses the bed.
    const int with = FlowersCrossing(GetParam(), true);
    const int without = FlowersCrossing(GetParam(), false);
    ASSERT_GE(with, 0) << "the scene or the goal tile is not there";
    EXPECT_GE(without, 6) << "the straight way should cross the flowers";
    EXPECT_LT(2 * with, without) << "with the look-ahead " << with << " flowers, without it " << without;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, NpcFlowerBed,
    ::testing::Values(FlowerCrossing{"Level2CentreBed", 2, {-8, 0, 0.5f}, {6.5f, 0, 0.5f}, true},
                      FlowerCrossing{"Level2CentreBedPlainMower", 2, {-8, 0, 0.5f}, {6.5f, 0, 0.5f}, false},
                      FlowerCrossing{"Level3CornerBed", 3, {-19.5f, 0, 12.5f}, {-19.5f, 0, 22.5f}, true},
                      FlowerCrossing{"Level3FlowerRow", 3, {0.5f, 0, 12.5f}, {0.5f, 0, 21.5f}, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });
