/*
 * Pins down the numbers UI layout must produce: canvas scale factors, element rectangles, point
 * conversion, group opacity and row layout. Every case but the CanvasScaler one builds a
 * UiTestScene and hangs its elements under the scene's root. That canvas is 720 × 1280 units at
 * scale 1.5, so a screen rectangle is the canvas rectangle times 1.5 and the screen is 1080 × 1920
 * pixels. Both spaces count y upwards from the bottom.
 */
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "tests/support/UiTestScene.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace Platform::UI;

namespace
{
void ExpectRect(RectF actual, RectF expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}
} // namespace

TEST(CanvasScaler, ScalesWithTheScreenByWidthHeightOrTheirLogBlend)
{
    CanvasScaler scaler;
    scaler.SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({720, 1280});
    Vec2 screen{1080, 2340};
    // With no match value set, width alone decides: 1080 / 720 = 1.5. A match of 1 uses height
    // alone, 2340 / 1280 ≈ 1.828.
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(screen), 1.5f);
    scaler.SetMatchWidthOrHeight(1.0f);
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(screen), 2340.0f / 1280.0f);
    scaler.SetMatchWidthOrHeight(0.5f);
    // A match of 0.5 averages the logarithms of the ratios, which gives the geometric mean, about
    // 1.656, and not the arithmetic mean 1.664.
    EXPECT_NEAR(scaler.ComputeScaleFactor(screen), std::sqrt(1.5f * 2340.0f / 1280.0f), 1e-5f);
    scaler.SetScreenMatchMode(ScreenMatchMode::Expand);
    // Expand takes the smaller ratio and Shrink the larger. The match of 0.5 is still set here but
    // no longer counts.
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(screen), 1.5f);
    scaler.SetScreenMatchMode(ScreenMatchMode::Shrink);
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(screen), 2340.0f / 1280.0f);
    scaler.SetUiScaleMode(ScaleMode::ConstantPixelSize);
    scaler.SetScaleFactorSetting(2.0f);
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(screen), 2.0f);
}

TEST(RectTransform, PlacesAnElementByAnchorsPivotPositionAndSizeOnTheScaledCanvas)
{
    TestSupport::UiTestScene ui;
    EXPECT_FLOAT_EQ(ui.canvas->ScaleFactor(), 1.5f);
    EXPECT_EQ(ui.canvas->CanvasSize(), Vec2(720, 1280));

    RectTransform& panel = ui.MakeRect("Panel", ui.Root(), {200, 100}, {10, 20});
    // The panel is anchored to the canvas centre (360, 640), so its own centre lies at (370, 660)
    // and its lower-left corner at (370 - 100, 660 - 50).
    ExpectRect(panel.CanvasRect(), {270, 610, 200, 100});
    ExpectRect(panel.ScreenRect(), {405, 915, 300, 150});
    // The local rectangle is measured from the pivot, here the panel's centre, so neither position
    // nor canvas scale shows in it.
    ExpectRect(panel.Rect(), {-100, -50, 200, 100});

    RectTransform& corner = ui.MakeRect("Corner", panel.GetGameObject(), {50, 50}, {}, {1, 1});
    corner.SetPivot({1, 1});
    // Anchor and pivot are both the upper-right corner, which puts the child's corner on the
    // panel's at (470, 710) and its origin 50 units left and below.
    ExpectRect(corner.CanvasRect(), {420, 660, 50, 50});

    Vec3 c[4];
    corner.GetWorldCorners(c);
    EXPECT_EQ(c[0], Vec3(630, 990, 0)); // bottom-left
    EXPECT_EQ(c[1], Vec3(630, 1065, 0));
    EXPECT_EQ(c[2], Vec3(705, 1065, 0));
    EXPECT_EQ(c[3], Vec3(705, 990, 0));
}

TEST(RectTransform, AParentsScaleActsAboutItsPivotAndCarriesToItsChildren)
{
    TestSupport::UiTestScene ui;
    RectTransform& panel = ui.MakeRect("Panel", ui.Root(), {200, 100}, {10, 20});
    RectTransform& corner = ui.MakeRect("Corner", panel.GetGameObject(), {50, 50}, {}, {1, 1});
    corner.SetPivot({1, 1});
    panel.GetTransform().SetLocalScale({2, 2, 1});
    // The panel grows about its centre pivot (370, 660), which stays put. Its upper-right corner
    // moves to (570, 760), and the child, itself doubled to 100 × 100, still ends there.
    ExpectRect(panel.CanvasRect(), {170, 560, 400, 200});
    ExpectRect(corner.CanvasRect(), {470, 660, 100, 100});
}

TEST(RectTransform, StretchedElementsFollowTheirParentAndSizesCanBeSetWithCurrentAnchors)
{
    TestSupport::UiTestScene ui;
    RectTransform& full = ui.MakeRect("Full", ui.Root(), {});
    full.StretchToParent();
    ExpectRect(full.ScreenRect(), {0, 0, 1080, 1920});

    RectTransform& inset = ui.MakeRect("Inset", full.GetGameObject(), {});
    inset.SetAnchorMin({0, 0});
    inset.SetAnchorMax({1, 0.5f});
    inset.SetSizeDelta({-20, 0});
    // The anchors span 720 × 640 units. The size delta is added to that span, so -20 leaves a
    // width of 700, centred with 10 units free on each side.
    ExpectRect(inset.CanvasRect(), {10, 0, 700, 640});
    inset.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    // The anchors stay as they are, so the delta has to make up the difference: 100 - 720 = -620.
    EXPECT_FLOAT_EQ(inset.SizeDelta().x, -620);
    EXPECT_FLOAT_EQ(inset.Size().x, 100);
}

TEST(RectTransform, ConvertsScreenPointsToLocalPointsAndAnchoredPositions)
{
    TestSupport::UiTestScene ui;
    RectTransform& panel = ui.MakeRect("Panel", ui.Root(), {200, 100}, {10, 20});
    Vec2 local;
    ASSERT_TRUE(panel.ScreenPointToLocalPoint({405 + 150, 915 + 75}, local));
    EXPECT_EQ(local, Vec2(0, 0));
    RectTransform& dot = ui.MakeRect("Dot", panel.GetGameObject(), {10, 10}, {}, {0, 0});
    Vec2 screenPoint{405 + 30, 915 + 15}; // 20 × 10 canvas units from the panel's lower-left corner
    // The conversion must use the dot's own anchor, the panel's lower-left corner: (30, 15) pixels
    // / 1.5 = (20, 10) units.
    dot.SetAnchoredPosition(panel.AnchoredPositionForScreenPoint(dot, screenPoint));
    EXPECT_EQ(dot.AnchoredPosition(), Vec2(20, 10));
    Vec2 centre{dot.ScreenRect().x + dot.ScreenRect().width / 2,
                dot.ScreenRect().y + dot.ScreenRect().height / 2};
    EXPECT_NEAR(centre.x, screenPoint.x, 1e-3f);
    EXPECT_NEAR(centre.y, screenPoint.y, 1e-3f);
}

TEST(CanvasGroup, AlphasMultiplyUpTheTreeUntilAGroupIgnoresItsParents)
{
    TestSupport::UiTestScene ui;
    Image& outer = ui.MakeImage("Outer", ui.Root(), {100, 100});
    Image& inner = ui.MakeImage("Inner", outer.GetGameObject(), {50, 50});
    inner.SetColor({1, 1, 1, 0.5f});
    outer.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    CanvasGroup& innerGroup = inner.GetGameObject().AddComponent<CanvasGroup>();
    innerGroup.SetAlpha(0.8f);
    // The image's own colour alpha counts as well as both groups: 0.5 × 0.8 × 0.5 = 0.2.
    EXPECT_FLOAT_EQ(inner.EffectiveAlpha(), 0.5f * 0.8f * 0.5f);
    innerGroup.SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(inner.EffectiveAlpha(), 0.5f * 0.8f);
    innerGroup.SetEnabled(false);
    // A disabled group drops out entirely, its ignore flag included, so the outer group's 0.5
    // applies again.
    EXPECT_FLOAT_EQ(inner.EffectiveAlpha(), 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(outer.EffectiveAlpha(), 0.5f);
}

TEST(HorizontalLayoutGroup, PlacesActiveChildrenLeftToRightInsideThePadding)
{
    TestSupport::UiTestScene ui;
    RectTransform& content = ui.MakeRect("Content", ui.Root(), {5 + 3 * 195, 300});
    auto& layout = content.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    layout.GetPadding().left = 5;
    layout.GetPadding().right = 5;
    layout.SetSpacing(5);
    RectTransform* banners[4];
    for (int i = 0; i < 4; ++i)
        banners[i] = &ui.MakeRect("Banner" + std::to_string(i), content.GetGameObject(), {190, 300});
    // An inactive child takes no slot and no spacing, so banner 3 follows banner 1 directly at 200
    // + 190 + 5 = 395.
    banners[2]->GetGameObject().SetActive(false);
    layout.SetLayoutHorizontal();
    EXPECT_FLOAT_EQ(layout.PreferredWidth(), 5 + 190 * 3 + 5 * 2 + 5);
    float left = content.CanvasRect().x;
    EXPECT_FLOAT_EQ(banners[0]->CanvasRect().x - left, 5);
    EXPECT_FLOAT_EQ(banners[1]->CanvasRect().x - left, 200);
    EXPECT_FLOAT_EQ(banners[3]->CanvasRect().x - left, 395);
    EXPECT_FLOAT_EQ(banners[0]->CanvasRect().YMax(), content.CanvasRect().YMax());
    // The layout positions children from the parent's upper-left corner, so their anchors are set
    // there too.
    EXPECT_EQ(banners[1]->AnchorMin(), Vec2(0, 1));
}
