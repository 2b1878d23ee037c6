// Without a display the game plays headless, and a scene that plays no rounds
// ends instead of running unseen for ever.
#include "tests/support/CliRecords.h"
#include "tests/support/RunBinary.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

using CliTests::EventLines;
using TestSupport::RunOptions;
using TestSupport::RunPellora;
using TestSupport::TempDir;

namespace
{
// A command prefix that unsets these variables for the child process alone, so the test behaves
// the same on a desktop as on a machine without a screen. SDL_VIDEODRIVER goes too, since it could
// name a driver that needs no display.
const std::string NO_DISPLAY = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
} // namespace

TEST(NoDisplayCli, WithoutADisplayTheGamePlaysHeadlessWithTheAutopilotSteering)
{
    TempDir dir("pellora-no-display");
    // The --headless option is left out on purpose of the check: playing headless must follow from
    // the missing display.
    auto r = RunPellora("--scene Game --games 1 --seed 2 --data-dir " + dir.File("data"),
                        RunOptions{NO_DISPLAY, 60, false});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("no display to show a window on: playing headless"), std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("Window:"), std::string::npos) << "no invisible window: " << r.output;
    EXPECT_EQ(EventLines(r.output, "game_finished").size(), 1u) << r.output;
}

TEST(NoDisplayCli, AHeadlessSceneThatPlaysNoRoundsEndsAtOnceWithALineOrAfterItsFrames)
{
    TempDir dir("pellora-no-rounds");
    for (const char* scene : {"Boot", "SampleBanner", "SampleInput", "SampleSave"})
    {
        SCOPED_TRACE(scene);
        const std::string args = std::string("--scene ") + scene + " --data-dir " + dir.File("data");
        // The 20 second limit turns a scene that would run on for ever into a failed exit code.
        auto atOnce = RunPellora("--headless " + args, RunOptions{"", 20, false});
        EXPECT_EQ(atOnce.exitCode, 0) << atOnce.output;
        EXPECT_NE(atOnce.output.find(std::string("the scene ") + scene + " plays no rounds"),
                  std::string::npos)
            << atOnce.output;
        // The same arguments without --headless must end as well when the fallback for a missing
        // display chooses the mode.
        auto noDisplay = RunPellora(args, RunOptions{NO_DISPLAY, 20, false});
        EXPECT_EQ(noDisplay.exitCode, 0) << noDisplay.output;
        auto frames = RunPellora("--headless --frames 30 " + args, RunOptions{"", 20, false});
        EXPECT_EQ(frames.exitCode, 0) << frames.output;
        // With --frames the run has an end of its own, so it plays its 30 frames and the line
        // about rounds must not appear.
        EXPECT_EQ(frames.output.find("plays no rounds"), std::string::npos) << frames.output;
    }
}
