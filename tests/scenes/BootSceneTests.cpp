/*
 * Tests a menu whose entries come from scene data and lead to other scenes. The layout arithmetic
 * is checked through static functions, without a menu. The other tests build a one-object scene
 * around a JSON table, press entries by index and look at what was loaded. A press only marks the
 * change; the new scene is active after the next frame.
 */
#include "platform/core/objects/GameObject.h"
#include "platform/core/runtime/Log.h"
#include "platform/core/runtime/Screen.h"
#include "platform/scene/Assets.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "scenes/BootScene.h"
#include "scenes/SceneComponents.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Platform;
using Pellora::BootScene;

namespace
{
class BootMenu : public ::testing::Test
{
protected:
    // The asset root is static, so it is pointed at the small test scenes here and set back in
    // TearDown.
    void SetUp() override
    {
        Pellora::RegisterSceneComponents();
        Assets::SetRoot(std::string(PELLORA_TEST_DATA_DIR) + "/scene_flow_assets");
    }
    void TearDown() override { Assets::SetRoot(PELLORA_ASSET_DIR); }

    // The table is JSON text spliced in unquoted, so it must be a complete array. The reference
    // belongs to the loaded scene, so tests do not use it once a frame has switched scenes.
    BootScene& Menu(const char* table)
    {
        std::string text = std::string(R"({ "objects": [ { "name": "Boot", "components": [
            { "type": "Pellora.BootScene", "m_menuTable": )") +
                           table + "} ] } ] }";
        SceneLoader::Result r = SceneLoader::LoadSceneText("Scenes/MenuTest.json", text);
        EXPECT_TRUE(r.errors.empty()) << ::testing::PrintToString(r.errors);
        return *GameObject::Find("Boot")->GetComponent<BootScene>();
    }

    TestSupport::TestEngine engine;
};
} // namespace

TEST_F(BootMenu, LayoutFollowsTheScreenSize)
{
    struct Case
    {
        int width, height;
        size_t entries;
        int fontSize;
        RectF first;
    };
    // The first row works out as 1080 / 16 = 67.5, cut to 67; 1920 / 16 = 120; 1080 * 7/8 = 945;
    // and 1920 * 7/8 = 1680, shared by 4 entries, is 420. The font follows the height: 32 * 1920 /
    // 1024 = 60, and a height of 1000 gives 31.25, cut to 31.
    const Case cases[] = {
        {1080, 1920, 4, 60, {67, 120, 945, 420}},
        {1080, 1920, 3, 60, {67, 120, 945, 560}},
        {720, 1280, 7, 40, {45, 80, 630, 160}},
        {1000, 1000, 3, 31, {62, 62, 875, 875.0f / 3.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetSize(c.width, c.height);
        EXPECT_EQ(BootScene::Resize(32), c.fontSize);
        RectF r = BootScene::FirstButtonRect(c.width, c.height, c.entries);
        EXPECT_EQ(r.x, c.first.x);
        EXPECT_EQ(r.y, c.first.y);
        EXPECT_EQ(r.width, c.first.width);
        EXPECT_FLOAT_EQ(r.height, c.first.height);
    }
}

TEST_F(BootMenu, AnEmptyTableGetsAnInfiniteButtonHeightAndDrawsNothing)
{
    // The height is divided as a float, so zero entries give infinity and not an integer division
    // by zero.
    EXPECT_TRUE(std::isinf(BootScene::FirstButtonRect(1080, 1920, 0).height));
    BootScene& menu = Menu("[]");
    engine.Frames(2);
    menu.OnMenuPressed(0);
    EXPECT_FALSE(menu.ChangedScene());
}

TEST_F(BootMenu, ReadsItsTableFromSceneData)
{
    BootScene& menu = Menu(R"([ { "titleName": "One", "sceneName": "First" },
                                { "titleName": "Two", "sceneName": "Second" } ])");
    ASSERT_EQ(menu.MenuTable().size(), 2u);
    EXPECT_EQ(menu.MenuTable()[1].titleName, "Two");
    EXPECT_EQ(menu.MenuTable()[1].sceneName, "Second");
}

TEST_F(BootMenu, TwoPressesBeforeTheSwitchLoadOnlyTheFirstScene)
{
    BootScene& menu = Menu(R"([ { "titleName": "One", "sceneName": "First" },
                                { "titleName": "Two", "sceneName": "Second" } ])");
    // Entry 1 is pressed first so that the winner is decided by order of pressing, not by place in
    // the table.
    menu.OnMenuPressed(1);
    menu.OnMenuPressed(0);
    EXPECT_TRUE(menu.ChangedScene());
    engine.Frame();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
    EXPECT_NE(GameObject::Find("SecondMarker"), nullptr);
    EXPECT_EQ(GameObject::Find("FirstMarker"), nullptr);
}

TEST_F(BootMenu, AnEntryNamingAMissingSceneIsReportedAndTheMenuStaysUsable)
{
    BootScene& menu = Menu(R"([ { "titleName": "Typo", "sceneName": "Frist" },
                                { "titleName": "One", "sceneName": "First" } ])");
    // The capture must exist before the press, since the error is expected during the press
    // itself.
    LogCapture log;
    menu.OnMenuPressed(0);
    EXPECT_EQ(log.Count(LogLevel::Error, "Frist"), 1);
    // The flag must stay false here, because once it is set later presses are ignored.
    EXPECT_FALSE(menu.ChangedScene());
    menu.OnMenuPressed(1);
    engine.Frame();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
}
