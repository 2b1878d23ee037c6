/*
 * Checks how the game reads its options, mostly from outside: RunPellora starts the built program
 * and the tests judge its exit code and printed output. Only the pilot test calls
 * CommandLine::Parse directly, because it needs the parsed value as well as the error list.
 * Options that cannot be understood end the program with exit code 2 and a line that says what is
 * wrong. Runs that play or might write get a temporary folder for their data.
 */
#include "main/CommandLine.h"
#include "tests/support/RunBinary.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

using TestSupport::RunPellora;

TEST(CommandLine, CheckDataOnABrokenSceneFailsAndNamesTheFileAndField)
{
    // The second argument goes in front of the program in the shell command, so here it sets the
    // asset folder for this run alone.
    auto r =
        RunPellora("--check-data", std::string("PELLORA_ASSETS=") + PELLORA_TEST_DATA_DIR + "/broken_assets");
    EXPECT_NE(r.exitCode, 0) << r.output;
    EXPECT_NE(
        r.output.find(
            "Scenes/BrokenGame.json: /Canvas/Title [BaseSystem.SetLocalize]: m_textId: expected a string"),
        std::string::npos)
        << r.output;
    // A second scene with a different mistake: both are reported in one run, so the check does not
    // stop at the first bad file.
    EXPECT_NE(r.output.find("Scenes/Broken.json: /Manager: unknown component type 'Tests.NoSuchComponent'"),
              std::string::npos)
        << r.output;
}

TEST(CommandLine, CheckDataPassesOnTheShippedScenesAndTemplates)
{
    auto r = RunPellora("--check-data");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // Exit code 0 alone would also fit a run that never got as far as checking, so the closing
    // count is looked for too.
    EXPECT_NE(r.output.find("0 problem(s)"), std::string::npos) << r.output;
}

TEST(CommandLine, HelpListsTheFlagsAndUnknownFlagsAreRefused)
{
    auto help = RunPellora("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* flag : {"--headless", "--scene", "--games", "--frames", "--seed", "--data-dir",
                             "--events", "--check-data", "--autopilot", "--pilot", "--screenshot"})
        EXPECT_NE(help.output.find(flag), std::string::npos) << flag;
    auto bad = RunPellora("--frames minus-one");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("--frames needs a whole number"), std::string::npos) << bad.output;
}

TEST(CommandLine, ThePilotIsNamedOnceAndAutopilotMeansTheFullOne)
{
    using Pellora::Pilot;
    struct Case
    {
        std::vector<const char*> args;
        // Expected in the failing cases too: after "--pilot person --autopilot" the earlier choice
        // stays, and an unknown name leaves the pilot unset.
        std::optional<Pilot> pilot;
        const char* error; ///< a part of the one error line, or nullptr for none
    };
    const Case cases[] = {
        {{}, std::nullopt, nullptr},
        {{"--pilot", "person"}, Pilot::Person, nullptr},
        {{"--pilot", "full"}, Pilot::Full, nullptr},
        {{"--autopilot"}, Pilot::Full, nullptr},
        {{"--autopilot", "--pilot", "full"}, Pilot::Full, nullptr},
        {{"--pilot", "person", "--autopilot"}, Pilot::Person, "--autopilot means --pilot full"},
        {{"--pilot", "robot"}, std::nullopt, "--pilot needs 'full' or 'person', not 'robot'"},
    };
    for (const Case& c : cases)
    {
        // Slot 0 holds the program name, as it does in main, so the options of the case start at
        // index 1.
        std::vector<const char*> argv = {"pellora"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const Pellora::CommandLine line =
            Pellora::CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
        SCOPED_TRACE(c.args.empty() ? "no option" : c.args[0]);
        EXPECT_EQ(line.rounds.pilot, c.pilot);
        if (c.error)
        {
            // Stops the test here if the list is empty, because the next line reads its first
            // element.
            ASSERT_EQ(line.errors.size(), 1u);
            EXPECT_NE(line.errors[0].find(c.error), std::string::npos) << line.errors[0];
        }
        else
            EXPECT_TRUE(line.errors.empty()) << line.errors[0];
    }
}

namespace
{
int CountOf(const std::string& text, const std::string& fragment)
{
    int n = 0;
    // Moves on by one character after a hit, so overlapping hits count too: "aa" is found twice in
    // "aaa".
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
        ++n;
    return n;
}
} // namespace

// A value is never taken from the next option, every option takes --name=VALUE,
// each mistake is said once, and a near miss names the word that was meant.
TEST(CommandLine, ValuesAreNeverTheNextOptionEachMistakeIsSaidOnceAndNearMissesAreNamed)
{
    TestSupport::TempDir dir("pellora-options");
    // Keeps the runs away from the progress of whoever runs the tests. The case about --data-dir
    // itself leaves it out, as a second one would blur what is being tested.
    const std::string data = " --data-dir=" + dir.File("data");
    // The first two cases have an option where a value belongs, and the answer shows the = form to
    // use if that was really meant. An option with nothing after it and one with an empty text get
    // different wording.
    const struct
    {
        std::string arguments;
        std::string says;
    } refused[] = {
        {"--events --headless --frames 1" + data, "write --events=--headless"},
        {"--frames 1 --data-dir --headless", "write --data-dir=--headless"},
        {"--headless --frames 1 --games" + data, "--games needs a value"},
        {"--headless --frames 1 --games ''" + data, "--games needs a value, not an empty text"},
        {"--headless --frames=x" + data, "--frames needs a whole number of 0 or more, not 'x'"},
        {"--headless --sumary --frames 1" + data, "unknown option '--sumary'; did you mean --summary?"},
        {"--headless --newgame --frames 1" + data, "did you mean --new-game?"},
        {"--headless --frames 1 --scene Gaem" + data, "did you mean Game?"},
        {"--headless=maybe --frames 1" + data, "--headless is a switch"},
    };
    for (const auto& c : refused)
    {
        SCOPED_TRACE(c.arguments);
        // In the test's folder: a value mistaken for a file or folder name would land there.
        auto r = TestSupport::RunPellora(c.arguments, "cd " + dir.Path().string() + " &&");
        // The code must be 2 whatever the mistake, so a script can tell a refused command line
        // from a run that went wrong.
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        // The program's name opens its error line, so counting that prefix counts the complaints.
        EXPECT_EQ(CountOf(r.output, "pellora: "), 1) << "one line for one mistake: " << r.output;
        EXPECT_EQ(CountOf(r.output, "--help"), 0) << "no second line pointing at --help: " << r.output;
    }
    // Covers the first two cases together: --events would have made a file of this name and
    // --data-dir a folder.
    EXPECT_FALSE(std::filesystem::exists(dir.File("--headless"))) << "a file or folder named after an option";

    // Given as --name=VALUE, any value is taken as it is, one that starts with -- too.
    const std::string events = dir.File("--odd.jsonl");
    // Switches accept 1 and 0 after the sign, whereas "maybe" was refused above.
    auto r = TestSupport::RunPellora(
        "--headless=1 --scene=Game --games=1 --seed=3 --summary=0 --events=" + events + data);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // A finished game in this file shows both that the path was used as given and that the round
    // was played to its end.
    EXPECT_NE(TestSupport::TempDir::Read(events).find("\"event\":\"game_finished\""), std::string::npos);
}
