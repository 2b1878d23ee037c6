// Headless rounds of the real game scene through the binary: the event lines,
// the level in the save file, continuing from it, and the same output for a seed.
#include "tests/support/CliRecords.h"
#include "tests/support/RunBinary.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using CliTests::EventLines;
using CliTests::SaveText;
using TestSupport::RunOptions;
using TestSupport::RunPellora;
using TestSupport::TempDir;

namespace
{

/// Every event line, with the build's measured milliseconds blanked: the one figure of the wall clock.
std::string AllEventLines(const std::string& output)
{
    // The character class takes digits, sign, dot and exponent, so a value such as 1.5e-05 is
    // replaced whole and leaves no differing tail behind. Being static, the pattern is compiled on
    // the first call alone.
    static const std::regex measured("\"build_ms_max\":[-0-9.e+]+");
    std::string out;
    std::istringstream in(output);
    // Lines that do not begin with the event prefix are dropped, so other text in the captured
    // output cannot make two runs compare as different.
    for (std::string line; std::getline(in, line);)
        if (line.rfind("{\"event\":", 0) == 0)
            out += std::regex_replace(line, measured, "\"build_ms_max\":_") + "\n";
    return out;
}

// Finds the first place where the quoted key is followed by a colon and an integer. The opening
// quote is part of the pattern, so "level" does not match inside a longer key that merely ends in
// it. A missing key gives INT32_MIN, which no expected value here equals, so the comparison fails
// instead of passing by chance.
int IntField(const std::string& line, const std::string& key)
{
    std::smatch m;
    if (!std::regex_search(line, m, std::regex("\"" + key + "\":(-?[0-9]+)")))
        return INT32_MIN;
    return std::stoi(m[1]);
}

struct Entry
{
    int id;
    std::string name;
    int score;
};

// Reads the entries in the order they stand in the line, which is the order the test then checks
// as the ranking. An entry is found when id, name and score follow each other directly; an entry
// of another shape is skipped and shows up as a wrong size at the caller.
std::vector<Entry> Ranking(const std::string& line)
{
    std::vector<Entry> out;
    std::regex entry("\\{\"id\":([0-9]+),\"name\":\"([A-Z0-9]+)\",\"score\":(-?[0-9]+)");
    for (auto it = std::sregex_iterator(line.begin(), line.end(), entry); it != std::sregex_iterator(); ++it)
        out.push_back({std::stoi((*it)[1]), (*it)[2], std::stoi((*it)[3])});
    return out;
}

std::string Args(const TempDir& dir, int games, int seed)
{
    return "--headless --scene Game --games " + std::to_string(games) + " --seed " + std::to_string(seed) +
           " --data-dir " + dir.Path().string();
}

} // namespace

TEST(GameRounds, ThreeHeadlessRoundsPlayLevelsZeroToTwoAndSaveLevelThree)
{
    TempDir dir("pellora-rounds");
    // The folder starts out empty, so the three rounds play levels 0, 1 and 2, and the number
    // saved afterwards is the level to play next, 3.
    auto r = RunPellora(Args(dir, 3, 1));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::vector<std::string> finished = EventLines(r.output, "game_finished");
    ASSERT_EQ(finished.size(), 3u) << r.output;
    for (int round = 0; round < 3; ++round)
    {
        const std::string& line = finished[static_cast<size_t>(round)];
        SCOPED_TRACE(line);
        EXPECT_EQ(IntField(line, "level"), round);
        std::vector<Entry> ranking = Ranking(line);
        ASSERT_EQ(ranking.size(), 4u);
        // Four entries, ids held to 0 to 3 and all four flags set together prove that each mower
        // is ranked exactly once; a duplicate id would leave one flag false.
        bool seen[4] = {};
        for (size_t k = 0; k < ranking.size(); ++k)
        {
            // The range checks are fatal because the id indexes the four flags right after them.
            ASSERT_GE(ranking[k].id, 0);
            ASSERT_LT(ranking[k].id, 4);
            seen[ranking[k].id] = true;
            EXPECT_EQ(ranking[k].name, ranking[k].id == 0 ? "YOU" : "PL" + std::to_string(ranking[k].id));
            if (k > 0)
            {
                EXPECT_GE(ranking[k - 1].score, ranking[k].score) << "best first";
                if (ranking[k - 1].score == ranking[k].score)
                {
                    // With equal scores the lower id must come first: 120 for mower 1 and then 120
                    // for mower 3 passes, the reverse fails.
                    EXPECT_LT(ranking[k - 1].id, ranking[k].id) << "ties in mower order";
                }
            }
            if (ranking[k].id == 0)
            {
                EXPECT_EQ(IntField(line, "player_score"), ranking[k].score);
            }
        }
        EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]);
    }
    EXPECT_EQ(EventLines(r.output, "field_ready").size(), 3u);
    EXPECT_EQ(EventLines(r.output, "game_started").size(), 3u);

    // The newline in the searched text ends the number, so level=30 would not pass for level=3.
    const std::string save = SaveText(dir.File("where.bytes"));
    EXPECT_NE(save.find("level=3\n"), std::string::npos) << save;
    EXPECT_NE(save.find("StageCount=3\n"), std::string::npos) << save;
    // The log in the data folder must hold the same lines as stdout, in the same order.
    EXPECT_EQ(EventLines(TempDir::Read(dir.File("analytics.jsonl")), "game_finished"), finished);

    // A new process on the same folder and seed can know of level 3 only through the save file.
    auto again = RunPellora(Args(dir, 1, 1));
    ASSERT_EQ(again.exitCode, 0) << again.output;
    std::vector<std::string> ready = EventLines(again.output, "field_ready");
    ASSERT_EQ(ready.size(), 1u) << again.output;
    EXPECT_EQ(IntField(ready[0], "level"), 3);
    EXPECT_EQ(IntField(ready[0], "pattern"), 3) << "level 3 plays pattern 3";
    EXPECT_NE(SaveText(dir.File("where.bytes")).find("level=4\n"), std::string::npos);
}

// The same rounds, but never the same save: its vector comes from the system's random source.
TEST(GameRounds, TheSameSeedGivesTheSameRoundsTwiceButSavesThatShareNoVector)
{
    // Each run gets a folder of its own. On a shared one the second run would continue at level 2
    // and its events would differ.
    TempDir first("pellora-seed-a");
    TempDir second("pellora-seed-b");
    auto a = RunPellora(Args(first, 2, 5));
    auto b = RunPellora(Args(second, 2, 5));
    ASSERT_EQ(a.exitCode, 0) << a.output;
    ASSERT_EQ(b.exitCode, 0) << b.output;
    EXPECT_EQ(EventLines(a.output, "game_finished").size(), 2u);
    EXPECT_EQ(AllEventLines(a.output), AllEventLines(b.output));
    const std::string saveA = TempDir::Read(first.File("where.bytes"));
    const std::string saveB = TempDir::Read(second.File("where.bytes"));
    ASSERT_EQ(saveA.size(), saveB.size());
    // The decoded texts are equal, so the difference checked next comes from the vector and not
    // from the progress. The vector is read as the 16 bytes after the first 4.
    EXPECT_EQ(SaveText(first.File("where.bytes")), SaveText(second.File("where.bytes")));
    EXPECT_NE(saveA.substr(4, 16), saveB.substr(4, 16)) << "two saves share their vector";
}

// Levels and names as the screen shows them, the event log's codes beside the
// rivals' names, and a closing line however the session ends.
TEST(GameRounds, TheSummaryCountsAndNamesAsTheScreenDoesAndEndsWithALineOfItsOwn)
{
    TempDir dir("pellora-summary");
    auto r = RunPellora(Args(dir, 2, 2) + " --summary", RunOptions{"", 0, true});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(std::regex_search(
        r.output, std::regex("^Round 1: level 1 \\(pattern 0\\), [0-9]+ grass tiles, [0-9.]+ s\n")))
        << "the first level is 1 on the screen: " << r.output;
    EXPECT_NE(r.output.find("\nRound 2: level 2 "), std::string::npos) << r.output;
    // The parentheses are escaped because these strings are pasted into a regular expression. Any
    // rank from 1 to 4 will do, as the test is about the names.
    for (const char* rival : {"Sky \\(PL1\\)", "Sunny \\(PL2\\)", "Plum \\(PL3\\)"})
        EXPECT_TRUE(std::regex_search(r.output, std::regex(std::string("  #[1-4] ") + rival + " +[0-9]+\n")))
            << rival << " in " << r.output;
    EXPECT_TRUE(std::regex_search(r.output, std::regex("  #[1-4] YOU +[0-9]+\n"))) << r.output;
    EXPECT_TRUE(
        std::regex_search(r.output, std::regex("\n2 rounds played, [0-2] won, level 3 reached\\.\n$")))
        << r.output;

    // Stopped after some frames, before any round ended: the line says so.
    auto cut = RunPellora(Args(dir, 0, 2) + " --frames 30 --summary", RunOptions{"", 0, true});
    ASSERT_EQ(cut.exitCode, 0) << cut.output;
    // This run continues in the folder of the two rounds above, so the saved level is 2 and is
    // shown counted from one, as 3, although no round was finished here.
    EXPECT_EQ(cut.output, "0 rounds played, 0 won, level 3 reached.\n");
}
