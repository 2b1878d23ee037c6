/*
 * Loads the app's real scene files, not text written for a test, and checks that they fit the
 * code: the files load without errors, the boot menu and the list of scenes agree, and the logo,
 * banner and game scenes start in the right state. All component types are registered before a
 * scene is loaded. Tests whose scenes use the app's services create an AppFrame first; it is local
 * to the test and so goes before the fixture's engine.
 */
#include "game/round/RankingManager.h"
#include "main/AllComponents.h"
#include "platform/core/objects/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/StoreReviewService.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/BannerScrollRectTest.h"
#include "scenes/BootScene.h"
#include "tests/support/AppFrame.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Platform;

namespace
{
class SceneFiles : public ::testing::Test
{
protected:
    void SetUp() override { Pellora::RegisterAllComponents(); }
    TestSupport::TestEngine engine;
};
} // namespace

TEST_F(SceneFiles, TheLogoBootAndSampleScenesLoadWithoutProblems)
{
    // The three game scenes are not in this list; the review test at the end loads them.
    for (const char* scene : {"Logo", "Boot", "SampleInput", "SampleSave", "SampleBanner"})
    {
        std::vector<std::string> errors =
            SceneLoader::CheckSceneFile(std::string("Scenes/") + scene + ".json");
        EXPECT_TRUE(errors.empty()) << scene << ": " << ::testing::PrintToString(errors);
    }
}

TEST_F(SceneFiles, EveryBootMenuEntryOpensASceneOfTheApp)
{
    ASSERT_TRUE(SceneManager::LoadSceneImmediately("Boot"));
    auto* menu = GameObject::Find("BootScene")->GetComponent<Pellora::BootScene>();
    ASSERT_NE(menu, nullptr);
    // Collected for the check in the other direction: the first loop finds entries without a
    // scene, the second finds scenes without an entry. A scene added to the app therefore needs a
    // menu entry too.
    std::vector<std::string> listed;
    for (const Pellora::SceneMenu& entry : menu->MenuTable())
    {
        EXPECT_FALSE(entry.titleName.empty());
        EXPECT_TRUE(SceneManager::SceneExists(entry.sceneName)) << entry.sceneName;
        listed.push_back(entry.sceneName);
    }
    for (const std::string& scene : SceneManager::SceneNames())
    {
        // Boot is the scene that holds the menu, so it need not list itself.
        if (scene == "Boot")
            continue;
        EXPECT_NE(std::find(listed.begin(), listed.end(), scene), listed.end())
            << "the menu leaves out the scene " << scene;
    }
}

TEST_F(SceneFiles, TheLogoSceneFadesBothLogoImagesFromInvisible)
{
    ASSERT_TRUE(SceneManager::LoadSceneImmediately("Logo"));
    for (const char* path : {"Canvas/LogoMark", "Canvas/LogoType"})
    {
        auto* image = GameObject::Find(path)->GetComponent<UI::Image>();
        ASSERT_NE(image, nullptr) << path;
        // No frame has run since loading, so the logo cannot flash up before its fade-in.
        EXPECT_EQ(image->Color().a, 0.0f) << path;
        EXPECT_FALSE(image->Sprite().empty());
    }
    // 1.5 s falls in the hold, after the fade-in of about one second and well before the fade-out.
    engine.Frames(90);
    EXPECT_EQ(GameObject::Find("Canvas/LogoType")->GetComponent<UI::Image>()->Color().a, 1.0f);
}

TEST_F(SceneFiles, TheBannerSampleStartsOnTheFirstOfFiveBanners)
{
    TestSupport::AppFrame app;
    ASSERT_TRUE(SceneManager::LoadSceneImmediately("SampleBanner"));
    engine.Frame();
    auto* view = GameObject::Find("Canvas/ScrollView")->GetComponent<Pellora::BannerScrollRectTest>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Banners().size(), 5u);
    // Five banners at 195 each and 5 more make 980.
    EXPECT_FLOAT_EQ(view->Content()->Size().x, 5 * 195.0f + 5.0f);
    EXPECT_EQ(view->Content()->AnchoredPosition().x, Pellora::BannerScrollRectTest::BannerPosition(0));
    // One second without input: if the start position lay outside the bounds, the content would
    // have moved by now.
    engine.Frames(60);
    EXPECT_EQ(view->Content()->AnchoredPosition().x, Pellora::BannerScrollRectTest::BannerPosition(0))
        << "banner 0 sits inside the view's bounds: nothing springs";
}

TEST_F(SceneFiles, EveryGameSceneAsksForAReviewOnlyWhenTheRankingIsShown)
{
    TestSupport::AppFrame app;
    // This holds for the whole process until the last line of the test lifts it, so it covers all
    // three scenes.
    StoreReviewService::SetDesktopBehaviourOverride(DesktopReviewBehaviour{0.1f, 0, 0.1f, 0});
    for (const char* scene : {"Game", "GameFencer", "GameBlade"})
    {
        SCOPED_TRACE(scene);
        // Without this the second scene would start with the first one's request already counted.
        StoreReviewService::ClearEvents();
        ASSERT_TRUE(SceneManager::LoadSceneImmediately(scene));
        engine.Frames(120);
        EXPECT_EQ(StoreReviewService::CountEvents(StoreReviewEvent::Kind::FlowRequested), 0)
            << "no prompt while the round is played";
        // Find does not return the prompt while the ranking above it is hidden.
        EXPECT_EQ(GameObject::Find("Canvas/Ranking/ReviewPrompt"), nullptr)
            << "the ranking (and the prompt in it) is hidden during the round";

        auto* ranking = Pellora::RankingManager::Instance();
        ASSERT_NE(ranking, nullptr);
        // Shows the ranking directly, so that no round has to be played to its end.
        ranking->OnObj();
        engine.Frames(30);
        // Half a second is enough for the flow to be requested and launched, and exactly one of
        // each means the prompt is not repeated while the ranking stays open.
        EXPECT_EQ(StoreReviewService::CountEvents(StoreReviewEvent::Kind::FlowRequested), 1);
        EXPECT_EQ(StoreReviewService::CountEvents(StoreReviewEvent::Kind::FlowLaunched), 1);
    }
    StoreReviewService::SetDesktopBehaviourOverride(std::nullopt);
}
