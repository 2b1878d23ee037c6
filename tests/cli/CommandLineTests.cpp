#include "main/CommandLine.h"
#include "tests/support/RunBinary.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using TestSupport::RunPellora;

TEST(CommandLine, CheckDataOnABrokenSceneFailsAndNamesTheFileAndField)
{
    auto r =
        RunPellora("--check-data", std::string("PELLORA_ASSETS=") + PELLORA_TEST_DATA_DIR + "/broken_assets");
    EXPECT_NE(r.exitCode, 0) << r.output;
    EXPECT_NE(
        r.output.find(
            "Scenes/BrokenGame.json: /Canvas/Title [BaseSystem.SetLocalize]: m_textId: expected a string"),
        std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("Scenes/Broken.json: /Manager: unknown component type 'Tests.NoSuchComponent'"),
              std::string::npos)
        << r.output;
}

TEST(CommandLine, CheckDataPassesOnTheShippedScenesAndTemplates)
{
    auto r = RunPellora("--check-data");
    EXPECT_EQ(r.exitCode, 0) << r.output;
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
        std::vector<const char*> argv = {"pellora"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const Pellora::CommandLine line =
            Pellora::CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
        SCOPED_TRACE(c.args.empty() ? "no option" : c.args[0]);
        EXPECT_EQ(line.rounds.pilot, c.pilot);
        if (c.error)
        {
            ASSERT_EQ(line.errors.size(), 1u);
            EXPECT_NE(line.errors[0].find(c.error), std::string::npos) << line.errors[0];
        }
        else
            EXPECT_TRUE(line.errors.empty()) << line.errors[0];
    }
}
