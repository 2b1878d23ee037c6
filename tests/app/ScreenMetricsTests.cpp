/*
 * Pins down the numbers that relate the real screen to the 1184 x 792 base screen. The system
 * manager derives aspect, letterbox direction and scales from the screen size, and refreshes them
 * in the next frame after a change. The render manager derives a scale and an offset for
 * converting positions, but does so once, before the first frame. Many expected values look
 * slightly off because aspects are rounded to hundredths before further use.
 */
#include "app/AppEnv.h"
#include "app/RenderManager.h"
#include "app/ScreenMetrics.h"
#include "app/SystemManager.h"
#include "tests/support/AppStartup.h"

#include <gtest/gtest.h>

using namespace BaseSystem;
using Platform::Vec2;
using Platform::Vec3;

namespace
{
class ScreenMetricsTest : public TestSupport::AppStartupFixture
{
};

// Compares each component on its own, so a failure names the axis that is off.
void ExpectVec2(Vec2 actual, Vec2 expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}
} // namespace

TEST(ScreenMetrics, RoundingToHundredthsSendsExactHalvesToTheEvenNeighbour)
{
    // 1.125, 0.375 and -0.125 are exact in binary, so they are true halves: 112.5 goes to 112,
    // 37.5 to 38 and -12.5 to -12.
    EXPECT_FLOAT_EQ(ScreenMetrics::RoundToHundredths(1.125f), 1.12f);
    EXPECT_FLOAT_EQ(ScreenMetrics::RoundToHundredths(1184.0f / 792.0f), 1.49f);
    EXPECT_FLOAT_EQ(ScreenMetrics::RoundToHundredths(0.375f), 0.38f);
    EXPECT_FLOAT_EQ(ScreenMetrics::RoundToHundredths(2340.0f / 1080.0f), 2.17f);
    EXPECT_FLOAT_EQ(ScreenMetrics::RoundToHundredths(-0.125f), -0.12f);
}

TEST_F(ScreenMetricsTest, APortraitPhoneLetterBoxesTopAndBottom)
{
    SystemManager& m = Start(1080, 2340);
    EXPECT_EQ(SystemManager::NativeScreenSize(), Vec2(1080, 2340));
    EXPECT_EQ(SystemManager::BaseScreenSize(), Vec2(1184, 792));
    EXPECT_EQ(SystemManager::BaseScreenHalfSize(), Vec2(592, 396));
    EXPECT_FLOAT_EQ(SystemManager::BaseAspect(), 1.49f);
    EXPECT_EQ(SystemManager::ScreenHalfSize(), Vec2(540, 1170));
    EXPECT_FLOAT_EQ(SystemManager::ScreenAspect(), 0.46f);
    EXPECT_EQ(AppEnv::letterBoxDirection, AppEnv::LetterBoxDirection::TopBottom);
    // Each axis is screen over base: 1080 / 1184 and 2340 / 792. With bars at top and bottom, the
    // single scale value is the vertical one.
    ExpectVec2(SystemManager::AdjustScale(), {0.9121622f, 2.9545455f});
    ExpectVec2(SystemManager::AdjustInvScale(), {1.0962963f, 0.33846155f});
    EXPECT_FLOAT_EQ(SystemManager::AdjustScaleValue(), 2.9545455f);
    EXPECT_FLOAT_EQ(SystemManager::AdjustScaleInvValue(), 0.33846155f);
    EXPECT_EQ(m.CheckOverPermissionAspectRatio(), OverPermissionAspectResult::VdivH);
}

TEST_F(ScreenMetricsTest, ScreensOfOtherShapesGiveTheirAspectDirectionScaleAndCheck)
{
    const struct
    {
        int w, h;
        float aspect;
        AppEnv::LetterBoxDirection direction;
        float adjustScaleValue;
        OverPermissionAspectResult check;
    } cases[] = {
        {720, 1280, 0.56f, AppEnv::LetterBoxDirection::TopBottom, 1280.0f / 792.0f,
         OverPermissionAspectResult::VdivH},
        {2340, 1080, 2.17f, AppEnv::LetterBoxDirection::LeftRight, 2340.0f / 1184.0f,
         OverPermissionAspectResult::HdivV},
        {1125, 1000, 1.12f, AppEnv::LetterBoxDirection::TopBottom, 1000.0f / 792.0f,
         OverPermissionAspectResult::VdivH},
        {1184, 792, 1.49f, AppEnv::LetterBoxDirection::TopBottom, 1.0f, OverPermissionAspectResult::None},
        {1024, 768, 1.33f, AppEnv::LetterBoxDirection::TopBottom, 768.0f / 792.0f,
         OverPermissionAspectResult::None},
    };
    SystemManager& m = Start(100, 100);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        Platform::Screen::SetSize(c.w, c.h);
        // Called directly, so the new size counts without running a frame.
        m.UpdateScreenSize();
        EXPECT_FLOAT_EQ(SystemManager::ScreenAspect(), c.aspect);
        EXPECT_EQ(AppEnv::letterBoxDirection, c.direction);
        EXPECT_FLOAT_EQ(SystemManager::AdjustScaleValue(), c.adjustScaleValue);
        EXPECT_FLOAT_EQ(SystemManager::AdjustScaleInvValue(), 1.0f / c.adjustScaleValue);
        EXPECT_EQ(m.CheckOverPermissionAspectRatio(), c.check);
    }
    // The native size stays what it was at start, whatever sizes came later.
    EXPECT_EQ(SystemManager::NativeScreenSize(), Vec2(100, 100));
}

TEST_F(ScreenMetricsTest, TheMetricsFollowARotationInTheNextFrame)
{
    Start(1080, 2340);
    Platform::Screen::SetSize(2340, 1080);
    // Setting the size alone changes nothing yet; the metrics still hold the old screen until the
    // frame runs.
    EXPECT_EQ(SystemManager::ScreenSize(), Vec2(1080, 2340));
    Engine().Frame();
    EXPECT_EQ(SystemManager::ScreenSize(), Vec2(2340, 1080));
    EXPECT_EQ(AppEnv::letterBoxDirection, AppEnv::LetterBoxDirection::LeftRight);
    EXPECT_EQ(SystemManager::NativeScreenSize(), Vec2(1080, 2340));
}

TEST_F(ScreenMetricsTest, ThePortraitRenderMappingCentresTheBaseScreenVertically)
{
    Start(1080, 2340);
    Engine().Frame(); // the render manager computes its mapping before its first frame
    EXPECT_FLOAT_EQ(RenderManager::renderingScale(), 1.0962963f);
    // The scale is 1184 / 1080, making the screen 2565.33 base units high. The base height comes
    // from the rounded aspect, 1184 / 1.49 = 794.63, and half the difference is 885.35.
    ExpectVec2(RenderManager::offset(), {0, 885.35126f}, 1e-3f);
    Platform::RectF r = RenderManager::renderingRect();
    EXPECT_NEAR(r.x, 0, 1e-3f);
    EXPECT_NEAR(r.y, -885.35126f, 1e-3f);
    EXPECT_NEAR(r.width, 1184, 1e-3f);
    EXPECT_NEAR(r.height, 2562.7026f, 1e-3f);
    // A position is multiplied by the scale, then the offset is subtracted. The z of 7 is dropped,
    // as the check for 0 shows.
    Vec3 origin = RenderManager::ScreenToAppPosition({0, 0, 7});
    EXPECT_NEAR(origin.x, 0, 1e-3f);
    EXPECT_NEAR(origin.y, -885.35126f, 1e-3f);
    EXPECT_EQ(origin.z, 0.0f);
    Vec3 centre = RenderManager::ScreenToAppPosition({540, 1170, 0});
    EXPECT_NEAR(centre.x, 592, 1e-3f);
    // 1170 x 1.0962963 - 885.35 = 397.32, not 396, because the offset was built on the rounded
    // aspect.
    EXPECT_NEAR(centre.y, 397.31537f, 1e-3f);
    // The platform's bottom edge is the screen's last row.
    Vec3 bottom = RenderManager::PlatformToAppPosition({540, 0, 3});
    Vec3 expected = RenderManager::ScreenToAppPosition({540, 2340, 0});
    EXPECT_NEAR(bottom.y, expected.y, 1e-3f);
    EXPECT_EQ(bottom.z, 0.0f);
    Vec3 back = RenderManager::AppToScreenPosition(centre);
    EXPECT_NEAR(back.x, 540, 1e-2f);
    EXPECT_NEAR(back.y, 1170, 1e-2f);
}

TEST_F(ScreenMetricsTest, TheLandscapeRenderMappingCentresTheBaseScreenHorizontally)
{
    Start(2340, 1080);
    Engine().Frame();
    EXPECT_FLOAT_EQ(RenderManager::renderingScale(), 0.73333335f);
    // Here the height sets the scale, 792 / 1080. The width becomes 1716 units, the base width 792
    // x 1.49 = 1180.08, and half the difference is 267.96.
    ExpectVec2(RenderManager::offset(), {267.96002f, 0}, 1e-3f);
    Platform::RectF r = RenderManager::renderingRect();
    EXPECT_NEAR(r.x, -267.96002f, 1e-3f);
    EXPECT_NEAR(r.width, 1719.92f, 1e-2f);
    EXPECT_NEAR(r.height, 792, 1e-3f);
    Vec3 centre = RenderManager::ScreenToAppPosition({1170, 540, 0});
    EXPECT_NEAR(centre.x, 590.04f, 1e-2f);
    EXPECT_NEAR(centre.y, 396, 1e-3f);
    // This goes the opposite way, from base units to screen pixels: the offset is added and the
    // sum divided by the scale, so x 0 lands near pixel 365.4.
    Platform::RectF screenRect = RenderManager::MakeScreenRect(0, 0, 1184, 792);
    EXPECT_NEAR(screenRect.x, 267.96002f / 0.73333335f, 1e-2f);
    EXPECT_NEAR(screenRect.height, 1080, 1e-2f);
}

TEST_F(ScreenMetricsTest, TheBaseSizedScreenKeepsTheRoundedAspectsSmallOffset)
{
    Start(1184, 792);
    Engine().Frame();
    EXPECT_EQ(SystemManager::AdjustScale(), Vec2(1, 1));
    EXPECT_FLOAT_EQ(RenderManager::renderingScale(), 1.0f);
    // Even with equal sizes the rounded aspect leaves a rest: (1184 - 1180.08) / 2 = 1.96.
    ExpectVec2(RenderManager::offset(), {1.96002f, 0}, 1e-3f);
    Vec3 origin = RenderManager::ScreenToAppPosition({0, 0, 0});
    EXPECT_NEAR(origin.x, -1.96002f, 1e-3f);
    EXPECT_NEAR(origin.y, 0, 1e-5f);
}

TEST_F(ScreenMetricsTest, TheRenderMappingIsComputedOnceAndIgnoresLaterRotation)
{
    Start(1080, 2340);
    EXPECT_EQ(RenderManager::offset(), Vec2(0, 0)); // cleared at creation, computed before the first frame
    Engine().Frame();
    float scale = RenderManager::renderingScale();
    Platform::Screen::SetSize(2340, 1080);
    Engine().Frames(3);
    // Exact equality is intended: the value must be untouched, not recomputed to something close.
    // After the same rotation the system manager's metrics do change.
    EXPECT_EQ(RenderManager::renderingScale(), scale);
}
