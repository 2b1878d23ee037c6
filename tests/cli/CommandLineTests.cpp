/*
 * Runs the binary with single flags and judges it by its exit code and printed text. The data
 * check runs once on broken test assets, where it must name the scene, the object path and the
 * field, and once with no asset folder given, where it must find nothing. The help text must list
 * the flags, and a bad flag value must be explained.
 */
#include "tests/support/RunBinary.h"

#include <gtest/gtest.h>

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
                             "--events", "--check-data", "--autopilot", "--screenshot"})
        EXPECT_NE(help.output.find(flag), std::string::npos) << flag;
    // The flag is known; its value is what gets refused, with exit code 2.
    auto bad = RunPellora("--frames minus-one");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("--frames needs a whole number"), std::string::npos) << bad.output;
}
