// The game's own fader, started as the app starts it, drawn over a scene.
#include "tests/support/RenderedScene.h"

#include "app/SystemManager.h"
#include "app/services/FadeManager.h"
#include "platform/core/runtime/Application.h"

#include <filesystem>

using namespace Platform;
using PlatformTest::DumpIfAsked;
using PlatformTest::Near;

namespace
{

class GameFaderTest : public PlatformTest::RenderedScene
{
protected:
    void SetUp() override
    {
        RenderedScene::SetUp();
        // A skip or fatal failure in the base `SetUp` only returns from that function, so this one
        // has to stop by itself before it uses an engine that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_dataDir = std::filesystem::path(::testing::TempDir()) / "pellora-fader-data";
        // Data left by an earlier run would otherwise be found by the systems at their start.
        std::filesystem::remove_all(m_dataDir);
        // The path is set before the systems are created, so they meet the temporary folder from
        // their first access.
        Application::SetPersistentDataPath(m_dataDir.string());
        BaseSystem::SystemManager::Create();
        MakeCamera();
        MakeMesh("Box", "Cube", {0, 0, 0}, {1, 0, 0, 1}, MaterialKind::Unlit, {3, 3, 3});
    }
    void TearDown() override
    {
        RenderedScene::TearDown();
        std::filesystem::remove_all(m_dataDir);
    }
    std::filesystem::path m_dataDir;
};

TEST_F(GameFaderTest, AFullyCoveredFaderGivesAnAllWhiteFrameAndFadingInShowsTheScene)
{
    BaseSystem::FadeManager* fader = BaseSystem::FadeManager::instance();
    ASSERT_NE(fader, nullptr);
    ASSERT_TRUE(Near(Frame().At(WIDTH / 2, HEIGHT / 2), 1, 0, 0)) << "the scene shows before any fade";

    // With a duration of zero the very next frame must already be covered.
    fader->FadeOut(Rgba::White(), 0.0f);
    Platform::Image covered = Frame();
    DumpIfAsked("game-fader-covered", covered);
    int white = 0;
    // Counts every pixel, so even a thin uncovered border fails.
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
            white += Near(covered.At(x, y), 1, 1, 1, 0.01f);
    EXPECT_EQ(white, WIDTH * HEIGHT);

    fader->FadeIn(Rgba::White(), 0.5f);
    for (int i = 0; i < 40; ++i)
        Frame();
    EXPECT_TRUE(Near(Frame().At(WIDTH / 2, HEIGHT / 2), 1, 0, 0)) << "faded in after 0.5 s";
}

} // namespace
