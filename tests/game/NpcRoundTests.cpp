// Whole rounds with the three computer mowers: the headless binary over five
// rounds of "Game" and one of each scene variant, and one round in this process
// that watches every tile to see who cut what.
#include "app/InitializeSystem.h"
#include "game/GameManager.h"
#include "game/GrassObj.h"
#include "game/NpcObj.h"
#include "main/AllComponents.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/scene/SceneManager.h"
#include "tests/support/RunBinary.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

// Makes an empty folder for one test and returns its path; the caller removes it. The process id
// in the name keeps test processes that run at the same time apart. Two calls with the same name
// in one process get the same path, and the second wipes what the first left there.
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
    // If the run left no event log, the loop body never runs and the empty result fails the
    // caller's count of rounds.
    for (std::string line; std::getline(in, line);)
    {
        // With exceptions turned off, a line that is not valid JSON comes back discarded. That has
        // to be tested first, because value() throws on anything that is not an object.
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

TEST_P(NpcRound, EveryComputerMowerScoresInEveryRoundAndTheRoundsEnd)
{
    const auto [scene, games] = GetParam();
    std::string output;
    int exitCode = -1;
    std::vector<nlohmann::json> rounds = FinishedRounds(scene, games, output, exitCode);
    EXPECT_EQ(exitCode, 0) << output;
    ASSERT_EQ(static_cast<int>(rounds.size()), games) << output;
    for (const nlohmann::json& round : rounds)
    {
        // Entries with the same id would collapse into one, so a size of four means four different
        // ids in the ranking.
        std::map<int, int> scores;
        for (const nlohmann::json& entry : round["ranking"])
            scores[entry["id"].get<int>()] = entry["score"].get<int>();
        ASSERT_EQ(scores.size(), 4u) << round.dump();
        // An id missing from the ranking reads as 0 here and so fails as well.
        for (int id = 1; id <= 3; ++id)
            EXPECT_GT(scores[id], 0) << "computer mower " << id << " in " << round.dump();
    }
}

// The scene's name becomes the suffix of the test's name, so a scene can be listed only once and
// its name has to keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, NpcRound,
                         ::testing::Values(std::pair<const char*, int>{"Game", 5},
                                           std::pair<const char*, int>{"GameFencer", 1},
                                           std::pair<const char*, int>{"GameBlade", 1}),
                         [](const auto& testInfo) { return std::string(testInfo.param.first); });

TEST(NpcRoundInProcess, ComputerMowersCutFarFewerFlowersThanGrass)
{
    auto dir = Scratch("in-process");
    TestSupport::TestEngine engine;
    Application::SetHeadless(true);
    Application::SetPersistentDataPath(dir.string());
    Pellora::RegisterAllComponents();
    SceneManager::RunStartupHooks();
    ASSERT_TRUE(SceneManager::LoadSceneImmediately("Game"));

    // Every tile that goes from standing to cut in a frame is put down to the
    // nearest blade: the blades of different mowers are metres apart.
    struct Tally
    {
        int grass = 0;
        int flowers = 0;
    };
    std::map<std::string, Tally> tally;
    std::map<GrassObj*, bool> wasBroken;
    GameManager* game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
    int frames = 0;
    // The cap of 9000 frames, 150 s at 60 frames a second, stops a round that hangs; the check
    // after the loop tells that from a round that ended.
    while (!game->IsGameEnd() && ++frames < 60 * 150)
    {
        engine.Frame();
        std::vector<GameObject*> cutters = GameObject::FindGameObjectsWithTag("Cutter");
        engine->ForEachObject(
            [&](GameObject& o)
            {
                GrassObj* tile = o.GetComponent<GrassObj>();
                if (!tile)
                    return;
                bool broken = tile->IsBroken();
                // A tile met for the first time starts as false, so one that is already cut by
                // then counts as cut in this frame. The reference lets the end of the lambda store
                // the state for the next frame, which keeps a tile that stays cut from being
                // counted again.
                bool& before = wasBroken[tile];
                if (broken && !before)
                {
                    GameObject* nearest = nullptr;
                    float best = 1e9f;
                    for (GameObject* c : cutters)
                    {
                        float d = Vec3::Distance(c->GetTransform().Position(), o.GetTransform().Position());
                        if (d < best)
                        {
                            best = d;
                            nearest = c;
                        }
                    }
                    if (nearest)
                    {
                        // The cut is booked under the name of the blade's topmost parent, which is
                        // what the checks below look up. Cuts under other names are tallied too
                        // but not read.
                        Tally& t = tally[nearest->GetTransform().Root()->GetGameObject().Name()];
                        ++(tile->Type() == GrassObj::GrassType::Flower ? t.flowers : t.grass);
                    }
                }
                before = broken;
            });
    }
    ASSERT_TRUE(game->IsGameEnd()) << "the round never ended";
    int npcGrass = 0, npcFlowers = 0;
    for (const char* npc : {"Npc0", "Npc1", "Npc2"})
    {
        EXPECT_GT(tally[npc].grass, 20) << npc;
        npcGrass += tally[npc].grass;
        npcFlowers += tally[npc].flowers;
    }
    // With 300 grass tiles between the three mowers, 29 flowers pass (290 < 300) and 30 do not.
    // The sums are compared, so one mower may do worse than the others.
    EXPECT_LT(npcFlowers * 10, npcGrass) << npcFlowers << " flowers against " << npcGrass << " grass tiles";
    engine->DestroyAllObjects();
    std::filesystem::remove_all(dir);
}
