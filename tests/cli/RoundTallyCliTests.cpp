// The round's log carries each mower's cuts and gems, enough to judge a round:
// grass cuts add up to the tiles that fell, and the computer mowers keep off flowers.
#include "tests/services/TempDir.h"
#include "tests/support/RunBinary.h"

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
    }
    EXPECT_EQ(rounds, 2);
    EXPECT_LT(npcFlowers * 5, npcGrass) << "computer mowers cut far fewer flowers than grass";
}
