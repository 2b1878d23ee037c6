/*
 * Tests the windowed launch, from choosing a window size and parsing the safe area option to whole
 * runs. The first cases only compute values and need no window. The RunWindowedTest cases open a
 * small window, let RunWindowed play a scene for a few frames and judge the run by its exit code,
 * the quit notices and the screenshot file. Where no window can be opened they end early through
 * NoGlContext.
 */
#include "platform/window/WindowApp.h"

#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/runtime/Screen.h"
#include "platform/render/Image.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/Assets.h"
#include "platform/window/Window.h"
#include "tests/support/OffscreenGl.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace Platform;

namespace
{

TEST(WindowDefaultSize, IsPortraitNineBySixteenAndFitsTheDisplay)
{
    struct Case
    {
        int displayW, displayH, width, height;
    };
    // Fractions are cut off, not rounded: 1080 × 0.85 = 918 high gives 516.375, so 516 wide. On
    // the 400 wide display the width is 360 and the height follows as 360 × 16 / 9 = 640.
    const Case cases[] = {
        {1920, 1080, 516, 918},  // 85 % of the height
        {2560, 1600, 720, 1280}, // no larger than the game's reference size
        {800, 600, 286, 510},
        {400, 2000, 360, 640}, // a narrow display limits the width instead
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.displayW) + "x" + std::to_string(c.displayH));
        int w = 0, h = 0;
        Window::DefaultSize(c.displayW, c.displayH, w, h);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        EXPECT_LE(w, c.displayW);
        EXPECT_LE(h, c.displayH);
    }
}

TEST(SafeAreaOption, InsetsBecomeARectangleCountedFromTheBottomLeft)
{
    std::string error;
    std::optional<RectF> notch = ParseSafeArea("0,88,0,34", 1080, 2340, &error);
    ASSERT_TRUE(notch) << error;
    // The second number is the top inset and the fourth the bottom one. The rectangle starts 34
    // above the bottom and is 2340 - 88 - 34 = 2218 high.
    EXPECT_EQ(*notch, (RectF{0, 34, 1080, 2340 - 88 - 34}));
    std::optional<RectF> sides = ParseSafeArea("12.5, 0, 12.5, 0", 720, 1280, &error);
    ASSERT_TRUE(sides) << error;
    // Fractions and spaces after the commas are accepted; the width is 720 - 2 × 12.5 = 695.
    EXPECT_EQ(*sides, (RectF{12.5f, 0, 695, 1280}));
}

TEST(SafeAreaOption, BadTextIsRefusedWithAReason)
{
    // Besides wrong counts, letters, negative values and wrong separators, insets that leave no
    // area are refused: 700 + 700 exceeds the height of 1280.
    for (const char* bad : {"", "1,2,3", "1,2,3,4,5", "a,0,0,0", "-1,0,0,0", "0,700,0,700", "1;2;3;4"})
    {
        SCOPED_TRACE(bad);
        std::string error;
        EXPECT_FALSE(ParseSafeArea(bad, 720, 1280, &error));
        EXPECT_FALSE(error.empty());
    }
}

// Counts the quit notices, so the test sees the normal quit path run.
class QuitProbe : public Component
{
public:
    // Static, because the component is gone with its scene by the time the test reads the count.
    static inline int quits = 0;
    void OnApplicationQuit() override { ++quits; }
};

class RunWindowedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The last argument 0 keeps a driver already chosen in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RegisterRenderComponents();
        // Registered by name so that scene data can create the probe; no test adds one itself.
        ComponentRegistry::Instance().Add<QuitProbe>("Tests.QuitProbe");
        // The asset root is shared by the whole process, so it is saved here and put back in
        // TearDown for the tests that follow.
        m_oldRoot = Assets::Root();
        Assets::SetRoot(std::string(PELLORA_TEST_DATA_DIR) + "/render_assets");
        QuitProbe::quits = 0;
    }
    void TearDown() override { Assets::SetRoot(m_oldRoot); }

    // A small window for a few frames, or nullopt where no window opens.
    static std::optional<LaunchOptions> SmallRun(int64_t frames, std::string screenshot = {})
    {
        LaunchOptions options;
        options.windowWidth = 90;
        options.windowHeight = 160;
        options.frames = frames;
        options.screenshot = std::move(screenshot);
        // Checked before the run, so that a machine without a usable window isn't mistaken for a
        // failing RunWindowed.
        if (!CanOpenWindow(options))
            return std::nullopt;
        return options;
    }
    std::string m_oldRoot;
};

TEST_F(RunWindowedTest, AScreenshotRunRendersTheFramesWritesThePngAndQuitsNormally)
{
    TestSupport::TestEngine engine;
    std::string path = ::testing::TempDir() + "pellora-window-shot.png";
    // Removes a file left by an earlier run, which would otherwise pass for this run's screenshot.
    std::remove(path.c_str());
    std::optional<LaunchOptions> options = SmallRun(3, path);
    if (!options)
        return PlatformTest::NoGlContext("no window with a GL ES 3.0 context can be opened here");
    int code = RunWindowed(*options, "Rendered");
    ASSERT_EQ(code, 0);
    EXPECT_EQ(QuitProbe::quits, 1);
    EXPECT_EQ(engine->ObjectCount(), 0u) << "the scene is gone after the run";

    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "no screenshot at " << path;
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::optional<Image> shot = Image::Decode(bytes.str());
    ASSERT_TRUE(shot);
    // Compared with Screen and not with the requested 90 × 160, since the framebuffer may have
    // more pixels than the window has units.
    EXPECT_EQ(shot->width, Screen::Width());
    EXPECT_EQ(shot->height, Screen::Height());
    // The orange ground fills the lower part; the blue sky the top.
    Rgba ground = shot->At(2, shot->height - 3);
    EXPECT_NEAR(ground.r, 0.8f, 0.05f);
    EXPECT_NEAR(ground.g, 0.5f, 0.05f);
    Rgba sky = shot->At(2, 2);
    EXPECT_NEAR(sky.b, 0.9f, 0.05f);
}

TEST_F(RunWindowedTest, AnUnknownFirstSceneEndsTheRunWithAnError)
{
    TestSupport::TestEngine engine;
    std::optional<LaunchOptions> options = SmallRun(2);
    if (!options)
        return PlatformTest::NoGlContext("no window with a GL ES 3.0 context can be opened here");
    // A scene that can't be found is reported through the exit code.
    EXPECT_EQ(RunWindowed(*options, "NoSuchScene"), 1);
}

TEST_F(RunWindowedTest, AnUnwritableScreenshotPathFailsTheRun)
{
    TestSupport::TestEngine engine;
    std::optional<LaunchOptions> options = SmallRun(1, "/nonexistent-dir/shot.png");
    if (!options)
        return PlatformTest::NoGlContext("no window with a GL ES 3.0 context can be opened here");
    // The scene itself is the valid one, so the 1 comes from the screenshot that can't be saved.
    EXPECT_EQ(RunWindowed(*options, "Rendered"), 1);
}

} // namespace
