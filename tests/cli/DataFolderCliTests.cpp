// Files of the data folder that are not what they seem: a link planted in a
// file's place, a named pipe, a link to an endless device. None is followed,
// none blocks, each is a warning naming the file, and the round is played.
#include "tests/support/CliRecords.h"
#include "tests/support/RunBinary.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

using CliTests::EventLines;
using CliTests::SavedLevel;
using TestSupport::RunOptions;
using TestSupport::RunPellora;
using TestSupport::TempDir;
namespace fs = std::filesystem;

TEST(DataFolderCli, PlantedLinksPipesAndDevicesAreNeitherFollowedNorWaitedOnAndPlayGoesOn)
{
    TempDir dir("pellora-planted");
    const std::string outside = dir.File("outside.txt");
    const struct
    {
        const char* file;
        const char*
            planted; ///< "link": to `outside`; "dangling": to a missing file; "pipe"; "zero": to /dev/zero
    } cases[] = {
        {"pellora.lock", "link"},    {"analytics.jsonl", "link"}, {"analytics.jsonl", "dangling"},
        {"analytics.jsonl", "pipe"}, {"settings.json", "zero"},   {"settings.json", "pipe"},
        {"where.bytes", "link"},     {"where.bytes", "pipe"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.file) + " as " + c.planted);
        const std::string data = dir.File(std::string("data-") + c.file + "-" + c.planted);
        fs::create_directories(data);
        TempDir::Write(outside, "precious\n");
        const std::string planted = data + "/" + c.file;
        const std::string planting = c.planted;
        if (planting == "link")
            fs::create_symlink(outside, planted);
        else if (planting == "dangling")
            fs::create_symlink(dir.File("nothing-here"), planted);
        else if (planting == "zero")
            fs::create_symlink("/dev/zero", planted);
        else
            ASSERT_EQ(::mkfifo(planted.c_str(), 0644), 0);

        auto r = RunPellora("--headless --scene Game --games 1 --seed 1 --data-dir " + data,
                            RunOptions{"", 60, false});
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(EventLines(r.output, "game_finished").size(), 1u) << "the round is played: " << r.output;
        EXPECT_NE(r.output.find("[warning]"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(planted + " is a"), std::string::npos)
            << "the warning names the file: " << r.output;
        EXPECT_EQ(TempDir::Read(outside), "precious\n") << "nothing written through the link";
        EXPECT_FALSE(fs::exists(dir.File("nothing-here"))) << "no target made for a dangling link";
        EXPECT_EQ(SavedLevel(data + "/where.bytes"), 1) << "the round is saved";
    }
}

TEST(DataFolderCli, ABadValueInTheSettingsFileIsSaidOnceNotEveryRound)
{
    TempDir dir("pellora-bad-setting");
    const std::string data = dir.File("data");
    fs::create_directories(data);
    TempDir::Write(data + "/settings.json", R"({"StoreReviewRequestDelay": "soon"})");
    auto r = RunPellora("--headless --scene Game --games 3 --seed 1 --data-dir " + data,
                        RunOptions{"", 60, false});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    size_t said = 0;
    for (size_t at = r.output.find("StoreReviewRequestDelay"); at != std::string::npos;
         at = r.output.find("StoreReviewRequestDelay", at + 1))
        ++said;
    EXPECT_EQ(said, 1u) << r.output;
}

// A long life of new games leaves the latest few copies of the old progress, and none of a game that
// saved nothing.
TEST(DataFolderCli, ANewGameKeepsTheLatestFewCopiesOfTheOldProgressAndNoneOfAGameThatSavedNothing)
{
    TempDir dir("pellora-new-games");
    const std::string data = dir.File("data");
    const std::string args = "--headless --scene Game --seed 3 --data-dir " + data;
    auto oldCopies = [&]
    {
        std::vector<int> levels;
        for (const auto& entry : fs::directory_iterator(data))
            if (entry.path().filename().string().ends_with(".old"))
                levels.push_back(SavedLevel(entry.path().string()));
        std::sort(levels.begin(), levels.end());
        return levels;
    };
    ASSERT_EQ(RunPellora(args + " --frames 2", RunOptions{"", 60, false}).exitCode, 0);
    auto nothing = RunPellora(args + " --frames 2 --new-game", RunOptions{"", 60, false});
    ASSERT_EQ(nothing.exitCode, 0) << nothing.output;
    EXPECT_TRUE(oldCopies().empty()) << "a game that saved nothing leaves no copy: " << nothing.output;

    for (int game = 1; game <= 7; ++game)
    {
        // Each game plays one round more than the one before, so each copy tells its game.
        auto r = RunPellora(args + " --new-game --games " + std::to_string(game), RunOptions{"", 60, false});
        ASSERT_EQ(r.exitCode, 0) << r.output;
    }
    EXPECT_EQ(oldCopies(), (std::vector<int>{2, 3, 4, 5, 6})) << "the latest five, whole";
}
