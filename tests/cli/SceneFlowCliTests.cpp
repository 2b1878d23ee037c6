/*
 * Starts the binary headless and reads from its output which scenes come up and when. The logo is
 * timed as a difference in frame numbers between two runs, one opened directly in the game scene
 * and one with no scene named. The small scenes each get 30 frames and must not log an error. The
 * fixture gives each test a data folder of its own, which the runs inside that test share.
 */
#include "tests/support/RunBinary.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <regex>

using TestSupport::RunPellora;

namespace
{
class SceneFlow : public ::testing::Test
{
protected:
    std::string DataDir() const { return "--data-dir " + m_dir.Path().string(); }

private:
    TestSupport::TempDir m_dir{"pellora-scene-flow"};
};
} // namespace

TEST_F(SceneFlow, TheAppOpensWithTheLogoAndHandsOverToTheGameAfterALittleOverFiveSeconds)
{
    // The frame at which the game's field is ready, started directly and after the logo:
    // the difference is the logo's time, whatever the field takes to build.
    auto fieldReadyFrame = [&](const std::string& arguments)
    {
        auto r = RunPellora("--headless --frames 900 " + arguments + " " + DataDir());
        EXPECT_EQ(r.exitCode, 0) << r.output;
        std::smatch m;
        // The dot does not match a line break, so the frame number comes from the field_ready line
        // itself.
        if (!std::regex_search(r.output, m, std::regex("\"event\":\"field_ready\".*\"frame\":([0-9]+)")))
        {
            ADD_FAILURE() << "the game scene never got its field (" << arguments << "): " << r.output;
            return -1;
        }
        return std::stoi(m[1]);
    };
    int direct = fieldReadyFrame("--scene Game");
    int afterLogo = fieldReadyFrame("");
    // A failed direct run gives -1, which would make the difference below look larger; a failed
    // second run makes it negative and fails there.
    ASSERT_GE(direct, 0);
    EXPECT_GE(afterLogo - direct, 300) << "fade in, three seconds, fade out: over five seconds";
    EXPECT_LE(afterLogo - direct, 310);
}

TEST_F(SceneFlow, TheBootMenuAndTheSamplesRunHeadlessWithoutErrors)
{
    for (const char* scene : {"Boot", "Logo", "SampleInput", "SampleSave", "SampleBanner"})
    {
        auto r = RunPellora(std::string("--headless --frames 30 --scene ") + scene + " " + DataDir());
        EXPECT_EQ(r.exitCode, 0) << scene << ": " << r.output;
        EXPECT_EQ(r.output.find("[error]"), std::string::npos) << scene << ": " << r.output;
    }
}
