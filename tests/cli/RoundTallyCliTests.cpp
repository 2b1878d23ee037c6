// The round's log carries each mower's cuts and gems, enough to judge a round:
// grass cuts add up to the tiles that fell, and the computer mowers keep off flowers;
// the round's gems add up, and each mower's time outside the field and longest
// stretch without a cut are there.
#include "tests/support/RunBinary.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

using TestSupport::RunPellora;
using TestSupport::TempDir;

TEST(RoundTally, GameFinishedEntriesAddUpToTheGrassThatFell)
{
    TempDir dir("round-tally");
    auto r = RunPellora("--headless --scene Game --games 2 --seed 4 --data-dir " + dir.Path().string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::istringstream in(r.output);
    int started = -1;
    int rounds = 0;
    int npcGrass = 0, npcFlowers = 0;
    for (std::string line; std::getline(in, line);)
    {
        if (line.rfind("{\"event\":", 0) != 0)
            continue;
        nlohmann::json e = nlohmann::json::parse(line);
        if (e["event"] == "game_started")
            started = e["count"].get<int>();
        if (e["event"] != "game_finished")
            continue;
        ++rounds;
        ASSERT_GT(started, 0);
        int grassCuts = 0;
        for (const auto& entry : e["ranking"])
        {
            ASSERT_TRUE(entry.contains("grass") && entry.contains("flowers") && entry.contains("gems"))
                << line;
            grassCuts += entry["grass"].get<int>();
            if (entry["id"].get<int>() != 0)
            {
                npcGrass += entry["grass"].get<int>();
                npcFlowers += entry["flowers"].get<int>();
                EXPECT_GT(entry["grass"].get<int>(), 0) << "every computer mower cuts: " << line;
            }
        }
        // Grass does not grow back in this scene, so the cuts are the tiles that fell: down to 9 or fewer.
        EXPECT_GE(grassCuts, started - 9) << line;
        EXPECT_LE(grassCuts, started) << line;

        ASSERT_TRUE(e.contains("stats") && e["stats"].is_object()) << line;
        const int popped = e["stats"]["gems_popped"].get<int>();
        const int taken = e["stats"]["gems_taken"].get<int>();
        const int lost = e["stats"]["gems_lost"].get<int>();
        int takenByMowers = 0;
        const double length = e["game_time"].get<double>();
        for (const auto& entry : e["ranking"])
        {
            takenByMowers += entry["gems"].get<int>();
            ASSERT_TRUE(entry.contains("outside_s") && entry.contains("idle_s")) << line;
            EXPECT_GE(entry["outside_s"].get<double>(), 0.0) << line;
            EXPECT_LE(entry["outside_s"].get<double>(), length) << line;
            EXPECT_GT(entry["idle_s"].get<double>(), 0.0)
                << "a stretch without a cut always has a length: " << line;
            EXPECT_LE(entry["idle_s"].get<double>(), length + 1e-3) << line;
        }
        EXPECT_GT(popped, 0) << "one cut in twenty throws a gem: " << line;
        EXPECT_EQ(taken, takenByMowers) << line;
        EXPECT_EQ(popped, taken + lost) << line;
    }
    EXPECT_EQ(rounds, 2);
    EXPECT_LT(npcFlowers * 5, npcGrass) << "computer mowers cut far fewer flowers than grass";
}
