// The round's log carries each mower's cuts and gems, enough to judge a round:
// grass cuts add up to the tiles that fell, and the computer mowers keep off flowers;
// the round's gems add up, and each mower's time outside the field and longest
// stretch without a cut are there.
#include "tests/support/RunBinary.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <vector>

using TestSupport::RunPellora;
using TestSupport::TempDir;

TEST(RoundTally, GameFinishedEntriesAddUpToTheGrassThatFell)
{
    TempDir dir("round-tally");
    // No --events is given, so the event lines come mixed with other output and the loop below
    // picks them out by their prefix.
    auto r = RunPellora("--headless --scene Game --games 2 --seed 4 --data-dir " + dir.Path().string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::istringstream in(r.output);
    // Stays -1 until a game_started line sets it to the number of grass tiles, so a round that
    // finishes without a start fails the check instead of being measured against nothing.
    int started = -1;
    int rounds = 0;
    // These two add up over both rounds and all three computer mowers, and are judged once after
    // the loop.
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
            // The keys are checked before they are read, because indexing a constant JSON object
            // with a missing key is undefined behaviour rather than an error.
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
        // Together the two bounds allow 491 to 500 cuts for a field of 500 tiles. More cuts than
        // tiles would mean that a tile was counted twice.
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
            // The thousandth of a second leaves room for rounding when a mower cut nothing for the
            // whole round.
            EXPECT_LE(entry["idle_s"].get<double>(), length + 1e-3) << line;
        }
        EXPECT_GT(popped, 0) << "one cut in twenty throws a gem: " << line;
        EXPECT_EQ(taken, takenByMowers) << line;
        // A gem thrown during the round ends as taken or as lost, with none left open at the
        // finish: 12 popped could be 9 taken and 3 lost.
        EXPECT_EQ(popped, taken + lost) << line;
    }
    EXPECT_EQ(rounds, 2);
    // Fewer than one flower for five tiles of grass: 100 grass cuts allow at most 19 flowers.
    // Multiplying avoids a division that could round or meet a zero.
    EXPECT_LT(npcFlowers * 5, npcGrass) << "computer mowers cut far fewer flowers than grass";
}

TEST(RoundTally, APersonPilotsRoundsCarryTheLastTenthTheTopSpeedsAndTheRivalsGoalsTheSameForASeed)
{
    // Plays two rounds in the given folder and returns their game_finished objects. The exit code
    // is checked with EXPECT because a fatal assertion cannot be used in a function that returns a
    // value.
    auto play = [](const TempDir& dir)
    {
        const std::string events = dir.File("events.jsonl");
        auto r = RunPellora("--headless --pilot person --scene Game --games 2 --seed 9 --data-dir " +
                            dir.Path().string() + " --events " + events);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        std::vector<nlohmann::json> finished;
        std::istringstream in(TempDir::Read(events));
        // The events file holds nothing but JSON lines, so no prefix test is needed; any other
        // text would make the parser throw and fail the test.
        for (std::string line; std::getline(in, line);)
            if (nlohmann::json e = nlohmann::json::parse(line); e["event"] == "game_finished")
                finished.push_back(e);
        return finished;
    };
    TempDir first("round-tally-person-a");
    TempDir second("round-tally-person-b");
    const std::vector<nlohmann::json> rounds = play(first);
    ASSERT_EQ(rounds.size(), 2u);
    // Whole objects are compared, so each number in them, times and speeds included, must repeat
    // exactly. A wall clock figure in game_finished would break this.
    EXPECT_EQ(play(second), rounds) << "the person pilot is the same for the same seed";
    for (const nlohmann::json& e : rounds)
    {
        const nlohmann::json& stats = e["stats"];
        const double tenth = stats["last_tenth_s"].get<double>();
        EXPECT_GT(tenth, 0.0) << e.dump();
        EXPECT_LT(tenth, e["game_time"].get<double>()) << e.dump();
        // The two counters are added because a round may get its goals from one source alone.
        EXPECT_GT(stats["goals_sensor"].get<int>() + stats["goals_field"].get<int>(), 0) << e.dump();
        // The zeros remain if no entry has id 0, and the checks after the loop then fail.
        double player = 0.0;
        int playerGrass = 0;
        for (const auto& entry : e["ranking"])
            if (entry["id"].get<int>() == 0)
            {
                player = entry["speed_max"].get<double>();
                playerGrass = entry["grass"].get<int>();
            }
        EXPECT_NEAR(player, 5.0, 0.01) << "the person drives at full speed: " << e.dump();
        EXPECT_GT(playerGrass, 0) << "and mows: " << e.dump();
        // The limit is the player's own measured speed, with a small margin for rounding.
        for (const auto& entry : e["ranking"])
            EXPECT_LE(entry["speed_max"].get<double>(), player + 1e-3) << e.dump();
    }
}

TEST(RoundTally, NoComputerMowerEverOutrunsThePlayerNotEvenWhereTheCrowdOnceSnappedOneAlongTheMesh)
{
    // Seed 7's thirteenth round of the fencer once had a rival thrown 11 units along the mesh in one step.
    TempDir dir("round-tally-snap");
    const std::string events = dir.File("events.jsonl");
    // All thirteen rounds are played in one session, because the round in question is reached only
    // through the twelve before it.
    auto r = RunPellora("--headless --pilot full --scene GameFencer --games 13 --seed 7 --data-dir " +
                        dir.Path().string() + " --events " + events);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::istringstream in(TempDir::Read(events));
    int rounds = 0;
    for (std::string line; std::getline(in, line);)
    {
        const nlohmann::json e = nlohmann::json::parse(line);
        if (e["event"] != "game_finished")
            continue;
        ++rounds;
        // The limit here is the fixed full speed of 5, so it holds whatever the player itself did
        // in the round.
        for (const auto& entry : e["ranking"])
            EXPECT_LE(entry["speed_max"].get<double>(), 5.0 + 1e-3) << line;
    }
    // Without this count a log with no finished rounds would pass, since the loop would have
    // checked nothing.
    EXPECT_EQ(rounds, 13);
}
