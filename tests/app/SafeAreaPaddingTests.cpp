/*
 * Checks how a panel's anchors are fitted to the safe area, and when that happens. The fixture
 * sets up a phone screen with insets and a panel with deliberately wrong offsets; each test then
 * adds the component and runs frames or calls a fit directly. The timing tests spoil the anchors
 * first, so that a new fit, or its absence, can be seen. Screen is shared state outside the
 * fixture, which is why it is put back after each test.
 */
#include "app/SafeAreaPadding.h"

#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

using BaseSystem::SafeAreaPadding;
using Platform::DeviceOrientation;
using Platform::RectF;
using Platform::Screen;
using Platform::Vec2;
using Platform::UI::RectTransform;

namespace
{

/// A full-screen panel under a canvas, as the scene data builds one.
class SafeAreaPaddingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Screen::SetSize(1080, 2340);
        Screen::SetCurrentResolution(1080, 2340);
        // Must follow SetSize, which resets the safe area to the whole screen. The area spans y 90
        // to 2250, leaving 90 pixels free at both ends.
        Screen::SetSafeArea(RectF(0, 90, 1080, 2160));
        Screen::SetOrientation(DeviceOrientation::Portrait);
        Platform::GameObject& canvas = Platform::GameObject::Create("Canvas");
        canvas.AddComponent<Platform::UI::Canvas>();
        m_panel = &Platform::GameObject::Create("Panel");
        m_panel->GetTransform().SetParent(&canvas.GetTransform(), false);
        m_rect = &m_panel->AddComponent<RectTransform>();
        // Offset and size start away from zero, so a test can tell that the fit clears them.
        m_rect->SetAnchoredPosition(Vec2(12, -7));
        m_rect->SetSizeDelta(Vec2(40, 40));
    }
    void TearDown() override
    {
        Screen::SetSize(720, 1280);
        Screen::SetCurrentResolution(720, 1280);
        Screen::SetOrientation(DeviceOrientation::Portrait);
    }

    /// Moves the anchors off the safe area so that a re-fit shows.
    void Disturb() { m_rect->SetAnchorMin(Vec2(0.5f, 0.5f)); }
    // Works because no fit in these tests puts the lower anchor at (0.5, 0.5), the value Disturb
    // sets.
    bool IsFitted() const { return m_rect->AnchorMin() != Vec2(0.5f, 0.5f); }

    // As a member, the engine exists before SetUp creates the objects and outlives TearDown.
    TestSupport::TestEngine m_engine;
    Platform::GameObject* m_panel = nullptr;
    RectTransform* m_rect = nullptr;
};

} // namespace

TEST_F(SafeAreaPaddingTest, APortraitPhoneWithA90PixelInsetGetsTheSafeAreaAsAnchors)
{
    m_panel->AddComponent<SafeAreaPadding>();
    m_engine.Frame();
    // The anchors are the safe area divided by the screen size: 90 / 2340 = 0.03846 and 2250 /
    // 2340 = 0.96154.
    EXPECT_EQ(m_rect->AnchorMin(), Vec2(0.0f, 0.03846154f));
    EXPECT_EQ(m_rect->AnchorMax(), Vec2(1.0f, 0.96153843f));
    EXPECT_EQ(m_rect->AnchoredPosition(), Vec2(0, 0));
    EXPECT_EQ(m_rect->SizeDelta(), Vec2(0, 0));
    const RectF onScreen = m_rect->ScreenRect();
    EXPECT_NEAR(onScreen.y, 90.0f, 0.01f);
    EXPECT_NEAR(onScreen.YMax(), 2250.0f, 0.01f);
    EXPECT_NEAR(onScreen.width, 1080.0f, 0.01f);
}

TEST_F(SafeAreaPaddingTest, AScreenWithoutCutOutsIsCoveredWhole)
{
    Screen::SetSize(1080, 1920); // the safe area follows as the whole screen
    m_panel->AddComponent<SafeAreaPadding>();
    m_engine.Frame();
    EXPECT_EQ(m_rect->AnchorMin(), Vec2(0, 0));
    EXPECT_EQ(m_rect->AnchorMax(), Vec2(1, 1));
}

TEST_F(SafeAreaPaddingTest, AnUnknownOrientationFitsOnceBeforeTheFirstFrameOnly)
{
    // With no known orientation only the initial fit happens; the five later frames must leave the
    // disturbed anchor alone.
    Screen::SetOrientation(DeviceOrientation::Unknown);
    m_panel->AddComponent<SafeAreaPadding>();
    m_engine.Frame();
    EXPECT_TRUE(IsFitted());
    Disturb();
    m_engine.Frames(5);
    EXPECT_FALSE(IsFitted());
}

TEST_F(SafeAreaPaddingTest, EachOrientationChangeFitsAgainOnce)
{
    m_panel->AddComponent<SafeAreaPadding>();
    m_engine.Frame(); // before the first frame, and again for the first known orientation
    Disturb();
    m_engine.Frame();
    EXPECT_FALSE(IsFitted()) << "same orientation: nothing to do";

    struct Step
    {
        DeviceOrientation orientation;
        bool refits;
    };
    // The rows depend on their order, because each is judged against the state the earlier ones
    // left. A repeated FaceUp does nothing, and Unknown never causes a fit, yet the Portrait after
    // it does.
    const Step steps[] = {
        {DeviceOrientation::FaceUp, true},   {DeviceOrientation::FaceUp, false},
        {DeviceOrientation::FaceDown, true}, {DeviceOrientation::Unknown, false},
        {DeviceOrientation::Portrait, true}, {DeviceOrientation::LandscapeLeft, true},
    };
    for (const Step& step : steps)
    {
        Screen::SetOrientation(step.orientation);
        // Spoiling the anchor in each round keeps the previous row's fit from counting for this
        // one.
        Disturb();
        m_engine.Frame();
        EXPECT_EQ(IsFitted(), step.refits) << static_cast<int>(step.orientation);
    }
}

TEST_F(SafeAreaPaddingTest, TheInspectorFitMeasuresAgainstTheDisplayResolution)
{
    SafeAreaPadding& padding = m_panel->AddComponent<SafeAreaPadding>();
    // The resolution is now twice the screen size while the safe area stays as it was, so the
    // right anchor becomes 1080 / 2160 = 0.5. No frame runs here: both fits take effect within the
    // call.
    Screen::SetCurrentResolution(2160, 4680);
    padding.ApplySafeAreaInspector();
    EXPECT_EQ(m_rect->AnchorMin(), Vec2(0.0f, 90.0f / 4680.0f));
    EXPECT_EQ(m_rect->AnchorMax(), Vec2(0.5f, 2250.0f / 4680.0f));

    padding.ApplyCanvas();
    EXPECT_EQ(m_rect->AnchorMin(), Vec2(0, 0));
    EXPECT_EQ(m_rect->AnchorMax(), Vec2(1, 1));
    EXPECT_EQ(m_rect->SizeDelta(), Vec2(0, 0));
    EXPECT_EQ(m_rect->AnchoredPosition(), Vec2(0, 0));
}

TEST_F(SafeAreaPaddingTest, APanelWithoutARectangleGetsOne)
{
    Platform::GameObject& bare = Platform::GameObject::Create("Bare");
    bare.AddComponent<SafeAreaPadding>();
    // The rectangle must be there as soon as the component is added, before any frame.
    RectTransform* rect = bare.GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    m_engine.Frame();
    EXPECT_EQ(rect->AnchorMax(), Vec2(1.0f, 0.96153843f));
}
