/*
 * Loads a small row of banners from scene text, plays touches on it frame by frame and checks
 * where the row comes to rest. The fixture builds the scene and runs one frame so that the
 * component has set up its row before a test begins. A test then places the content, sends a flick
 * through the input system or a drag straight through the event system, runs frames and reads the
 * content's x. The mode toggle decides which of the two gestures moves the row. Rest positions lie
 * 195 apart: -100, -295, -490, -685 and -880.
 */
#include "app/input/InputManager.h"
#include "platform/core/engine/Engine.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/Screen.h"
#include "platform/input/Gesture.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiComponents.h"
#include "scenes/BannerScrollRectTest.h"
#include "scenes/SceneComponents.h"
#include "tests/support/AppFrame.h"
#include "tests/support/TestEngine.h"

#include <memory>

#include <gtest/gtest.h>

using namespace Platform;
using Pellora::BannerScrollRectTest;

namespace
{
// A 200 × 120 view in the middle of a 1080 × 1920 screen (canvas scale 1), five
// active banners and a hidden one, and the mode toggle inside the view.
constexpr const char* SCENE = R"({ "objects": [
  { "name": "Canvas", "components": [ { "type": "Platform.UI.Canvas" }, { "type": "Platform.UI.GraphicRaycaster" } ],
    "children": [
    { "name": "View", "components": [
        { "type": "Platform.UI.RectTransform", "sizeDelta": [200, 120] },
        { "type": "Platform.UI.Image", "color": [0.2, 0.2, 0.2, 1] },
        { "type": "Pellora.BannerScrollRectTest", "content": "Content", "vertical": false,
          "movementType": "Elastic", "elasticity": 0.1, "inertia": true } ],
      "children": [
        { "name": "Content", "components": [
            { "type": "Platform.UI.RectTransform", "pivot": [0, 0.5], "anchoredPosition": [-100, 0],
              "sizeDelta": [10, 120] },
            { "type": "Platform.UI.HorizontalLayoutGroup", "spacing": 40 } ],
          "children": [
            { "name": "B0", "components": [ { "type": "Platform.UI.RectTransform", "sizeDelta": [190, 120] },
                                            { "type": "Platform.UI.Image", "raycastTarget": false } ] },
            { "name": "B1", "components": [ { "type": "Platform.UI.RectTransform", "sizeDelta": [190, 120] },
                                            { "type": "Platform.UI.Image", "raycastTarget": false } ] },
            { "name": "Hidden", "active": false },
            { "name": "B2", "components": [ { "type": "Platform.UI.RectTransform", "sizeDelta": [190, 120] },
                                            { "type": "Platform.UI.Image", "raycastTarget": false } ] },
            { "name": "B3", "components": [ { "type": "Platform.UI.RectTransform", "sizeDelta": [190, 120] },
                                            { "type": "Platform.UI.Image", "raycastTarget": false } ] },
            { "name": "B4", "components": [ { "type": "Platform.UI.RectTransform", "sizeDelta": [190, 120] },
                                            { "type": "Platform.UI.Image", "raycastTarget": false } ] } ] },
        { "name": "Mode", "components": [
            { "type": "Platform.UI.RectTransform", "anchoredPosition": [0, -100], "sizeDelta": [40, 40] },
            { "type": "Platform.UI.Image" },
            { "type": "Platform.UI.Toggle", "isOn": true } ] } ] } ] } ] })";

constexpr Vec2 VIEW_CENTRE{540, 960};

// The engine is the first member, so it outlives the app services when the fixture is destroyed.
// The view, content and toggle pointers are borrowed from scene objects and must not be deleted
// here.
class BannerScroll : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registration comes before loading because the scene text names its component types by
        // string.
        UI::RegisterUiComponents();
        Pellora::RegisterSceneComponents();
        // At this size the view covers x 440 to 640 and y 900 to 1020, in the same pixels the
        // gestures use.
        Screen::SetSize(1080, 1920);
        Application::SetPlatform(RuntimePlatform::Android); // touches, not the mouse
        app = std::make_unique<TestSupport::AppFrame>();
        SceneLoader::Result r = SceneLoader::LoadSceneText("Scenes/BannerTest.json", SCENE);
        ASSERT_TRUE(r.errors.empty()) << ::testing::PrintToString(r.errors);
        view = GameObject::Find("Canvas/View")->GetComponent<BannerScrollRectTest>();
        content = GameObject::Find("Canvas/View/Content")->GetComponent<UI::RectTransform>();
        toggle = GameObject::Find("Canvas/View/Mode")->GetComponent<UI::Toggle>();
        // The component's Start needs a frame to run; it replaces the spacing of 40 and the
        // content width of 10 given in the scene text.
        engine.Frame();
    }
    void TearDown() override
    {
        // The event system and the platform are static state that outlives the fixture, so both
        // are put back for the next test.
        UI::EventSystem::Reset();
        Application::SetPlatform(RuntimePlatform::LinuxDesktop);
    }

    float X() const { return content->AnchoredPosition().x; }
    // Changes x alone and then stops any movement, so that a test starts from rest.
    void PlaceAt(float x)
    {
        content->SetAnchoredPosition({x, content->AnchoredPosition().y});
        view->StopMovement();
    }
    // The swipe is centred on the view, so -200 runs from x 640 to x 440. It is only queued here:
    // nothing happens until the test runs frames.
    void Flick(float dx)
    {
        engine->GetSystem<InputSystem>().UseScripted().PushFrames(
            Gesture::Flick(VIEW_CENTRE + Vec2(-dx * 0.5f, 0), VIEW_CENTRE + Vec2(dx * 0.5f, 0)));
    }
    // Counts 60 frames to the second, and the added half rounds to the nearest frame: 0.25 s gives
    // 15 and 0.4 s gives 24.
    void Seconds(float s) { engine.Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // A drag by the event system, one move per frame.
    void Drag(float dx, int frames)
    {
        Vec2 p = VIEW_CENTRE;
        UI::EventSystem::PointerDown(0, p);
        for (int i = 1; i <= frames; ++i)
        {
            UI::EventSystem::PointerMove(
                0, p + Vec2(dx * static_cast<float>(i) / static_cast<float>(frames), 0));
            engine.Frame();
        }
        // The last move has already covered the whole distance, so the release adds none. No frame
        // follows, which lets a test look at the state right at the release.
        UI::EventSystem::PointerUp(0, p + Vec2(dx, 0));
    }

    TestSupport::TestEngine engine;
    std::unique_ptr<TestSupport::AppFrame> app;
    BannerScrollRectTest* view = nullptr;
    UI::RectTransform* content = nullptr;
    UI::Toggle* toggle = nullptr;
};
} // namespace

TEST(BannerIndex, IsTheContentPositionOverMinusThePitchTruncatedTowardZero)
{
    struct Case
    {
        float x;
        int index;
    };
    // The pitch is 195: -584 gives 2.99 and so 2, while -585 gives exactly 3. 150 gives -0.77 and
    // so 0, where rounding down would give -1. The result is not clamped to the row, as 200 giving
    // -1 shows.
    for (Case c : {Case{-100, 0}, Case{-295, 1}, Case{-584, 2}, Case{-585, 3}, Case{0, 0}, Case{150, 0},
                   Case{200, -1}})
        EXPECT_EQ(BannerScrollRectTest::BannerIndexAt(c.x), c.index) << c.x;
    EXPECT_EQ(BannerScrollRectTest::BannerPosition(0), -100.0f);
    EXPECT_EQ(BannerScrollRectTest::BannerPosition(3), -685.0f);
}

TEST_F(BannerScroll, StartListsTheActiveBannersAndSizesTheRowForThem)
{
    ASSERT_EQ(view->Banners().size(), 5u);
    EXPECT_EQ(view->Banners()[2]->Name(), "B2") << "child order, inactive ones left out";
    // Five banners of 190, four gaps of 5 and a padding of 5 at both ends make 950 + 20 + 10 =
    // 980.
    EXPECT_FLOAT_EQ(content->Size().x, 5 * 195.0f + 5.0f);
    auto* layout = content->GetComponent<UI::HorizontalLayoutGroup>();
    EXPECT_EQ(layout->GetPadding().left, 5);
    EXPECT_EQ(layout->GetPadding().right, 5);
    EXPECT_EQ(layout->Spacing(), 5.0f);
    EXPECT_TRUE(view->IsFlickScroll());
    EXPECT_FALSE(view->GetComponent<UI::Image>()->RaycastTarget()) << "flick mode: no drag can begin";
}

TEST_F(BannerScroll, AFlickMovesOneBannerInAFifthOfASecond)
{
    PlaceAt(-100);
    Flick(-200); // toward the left: the next banner
    engine.Frames(5);
    ASSERT_TRUE(view->IsAutoMove());
    float first = X();
    EXPECT_LT(first, -100.0f) << "the first frame of the move is already past the start";
    Seconds(0.25f);
    EXPECT_FALSE(view->IsAutoMove());
    // Exact equality on purpose: the move must end on the banner's position itself, not merely
    // near it.
    EXPECT_EQ(X(), -295.0f);

    Flick(200); // toward the right: back to the first
    Seconds(0.4f);
    EXPECT_EQ(X(), -100.0f);
}

TEST_F(BannerScroll, NoFlickMovesPastEitherEnd)
{
    // Banner 4 is the last of the five active ones, at -100 - 4 * 195 = -880.
    PlaceAt(BannerScrollRectTest::BannerPosition(4));
    Flick(-200);
    Seconds(0.4f);
    EXPECT_EQ(X(), BannerScrollRectTest::BannerPosition(4));

    PlaceAt(-100);
    Flick(200);
    Seconds(0.4f);
    EXPECT_EQ(X(), -100.0f);
}

TEST_F(BannerScroll, FlicksDuringAMoveAreIgnored)
{
    PlaceAt(-100);
    Flick(-200);
    Flick(-200); // ends while the first move still runs
    Seconds(0.6f);
    // Had the second flick counted as well, the row would rest at -490.
    EXPECT_EQ(X(), -295.0f);
}

TEST_F(BannerScroll, AFlickOutsideTheViewDoesNothing)
{
    PlaceAt(-100);
    // This swipe also goes 200 to the left, but at y 300 it is well above or below the view's span
    // of 900 to 1020, so only its place can make it fail.
    engine->GetSystem<InputSystem>().UseScripted().PushFrames(Gesture::Flick({100, 300}, {-100, 300}));
    Seconds(0.4f);
    EXPECT_EQ(X(), -100.0f);
}

TEST_F(BannerScroll, DragModeSnapsToTheBannerUnderTheContentAndStaysThere)
{
    toggle->SetIsOn(false);
    EXPECT_FALSE(view->IsFlickScroll());
    EXPECT_TRUE(view->GetComponent<UI::Image>()->RaycastTarget());
    PlaceAt(-100);
    // -260 / -195 is 1.33, which truncates to banner 1, and the snap goes on to -295.
    Drag(-160, 8); // to -260: inside banner 1's span
    EXPECT_TRUE(view->IsAutoMove());
    Seconds(1.0f); // long after the snap: the drag's speed must not carry it on
    EXPECT_EQ(X(), -295.0f);
}

TEST_F(BannerScroll, InFlickModeTheContentCannotBeDragged)
{
    PlaceAt(-100);
    // The same drag that reaches banner 1 in drag mode. Here neither the view's image nor the
    // banners' images are raycast targets, so the pointer finds nothing to drag.
    Drag(-160, 8);
    engine.Frame();
    EXPECT_EQ(X(), -100.0f);
}

TEST_F(BannerScroll, TurningToDragModeLetsARunningMoveFinish)
{
    PlaceAt(-100);
    Flick(-200);
    engine.Frames(6);
    ASSERT_TRUE(view->IsAutoMove());
    // The switch comes in mid-move; the row must still reach -295 and not stop between two
    // banners.
    toggle->SetIsOn(false);
    Seconds(0.3f);
    EXPECT_EQ(X(), -295.0f);
}
