/*
 * Keeps one shared set of screen figures, derived from the platform's screen size and the base
 * size. RecordStartSizes has to run before the first Update, which divides by the base size.
 * Update then replaces the derived figures together, and the getters return what is stored, so a
 * resize shows up after the next Update.
 */
#include "app/ScreenMetrics.h"

#include "app/AppEnv.h"
#include "platform/core/runtime/Screen.h"

#include <cmath>

namespace BaseSystem
{

namespace
{
struct Metrics
{
    Platform::Vec2 nativeScreenSize;
    Platform::Vec2 baseScreenSize;
    Platform::Vec2 baseScreenHalfSize;
    float baseAspect = 0.0f;
    Platform::Vec2 screenSize;
    Platform::Vec2 screenHalfSize;
    float screenAspect = 0.0f;
    Platform::Vec2 adjustScale;
    Platform::Vec2 adjustInvScale;
    float adjustScaleValue = 0.0f;
    float adjustScaleInvValue = 0.0f;
};
Metrics s_metrics;

constexpr Platform::Vec2 BASE_SCREEN_SIZE{AppEnv::BaseWidth, AppEnv::BaseHeight};

Platform::Vec2 CurrentScreenSize()
{
    return {static_cast<float>(Platform::Screen::Width()), static_cast<float>(Platform::Screen::Height())};
}
} // namespace

Platform::Vec2 ScreenMetrics::NativeScreenSize()
{
    return s_metrics.nativeScreenSize;
}
Platform::Vec2 ScreenMetrics::BaseScreenSize()
{
    return s_metrics.baseScreenSize;
}
void ScreenMetrics::SetBaseScreenSize(Platform::Vec2 size)
{
    // Half size, aspect and scales still belong to the old base until Update runs.
    s_metrics.baseScreenSize = size;
}
Platform::Vec2 ScreenMetrics::BaseScreenHalfSize()
{
    return s_metrics.baseScreenHalfSize;
}
float ScreenMetrics::BaseAspect()
{
    return s_metrics.baseAspect;
}
void ScreenMetrics::SetBaseAspect(float aspect)
{
    s_metrics.baseAspect = aspect;
}
Platform::Vec2 ScreenMetrics::ScreenSize()
{
    return s_metrics.screenSize;
}
Platform::Vec2 ScreenMetrics::ScreenHalfSize()
{
    return s_metrics.screenHalfSize;
}
float ScreenMetrics::ScreenAspect()
{
    return s_metrics.screenAspect;
}
Platform::Vec2 ScreenMetrics::AdjustScale()
{
    return s_metrics.adjustScale;
}
Platform::Vec2 ScreenMetrics::AdjustInvScale()
{
    return s_metrics.adjustInvScale;
}
float ScreenMetrics::AdjustScaleValue()
{
    return s_metrics.adjustScaleValue;
}
float ScreenMetrics::AdjustScaleInvValue()
{
    return s_metrics.adjustScaleInvValue;
}

float ScreenMetrics::RoundToHundredths(float q)
{
    // nearbyint rounds in the current mode, round-to-nearest-even: 112.5 -> 112.
    float hundredths = q * 100.0f;
    // For the base screen, 1184 / 792 = 1.4949 becomes 149.49, then 149, then 1.49.
    return std::nearbyint(hundredths) / 100.0f;
}

void ScreenMetrics::RecordStartSizes()
{
    s_metrics.nativeScreenSize = CurrentScreenSize();
    s_metrics.baseScreenSize = BASE_SCREEN_SIZE;
}

void ScreenMetrics::Update()
{
    Metrics& m = s_metrics;
    m.baseScreenHalfSize = m.baseScreenSize * 0.5f;
    m.baseAspect = RoundToHundredths(m.baseScreenSize.x / m.baseScreenSize.y);
    m.screenSize = CurrentScreenSize();
    m.screenHalfSize = m.screenSize * 0.5f;
    m.screenAspect = RoundToHundredths(m.screenSize.x / m.screenSize.y);
    m.adjustScale = {m.screenSize.x / m.baseScreenSize.x, m.screenSize.y / m.baseScreenSize.y};
    // Turns pixels per unit into units per pixel: 1080 / 792 = 1.364 inverts to 0.733.
    m.adjustInvScale = {1.0f / m.adjustScale.x, 1.0f / m.adjustScale.y};
    // A failed comparison (a zero-sized screen gives NaN) counts as not wider.
    if (m.baseAspect < m.screenAspect)
    {
        AppEnv::letterBoxDirection = AppEnv::LetterBoxDirection::LeftRight;
        // On a wider screen x has the larger scale: 1920 × 1080 gives x = 1.622 and y = 1.364, so
        // the value is 1.622 and its inverse 0.617. The render manager instead takes the inverse
        // of y on such a screen.
        m.adjustScaleValue = m.adjustScale.x;
    }
    else
    {
        // Also taken when the rounded aspects are equal: 1490 × 1000 and the base both round to
        // 1.49.
        AppEnv::letterBoxDirection = AppEnv::LetterBoxDirection::TopBottom;
        m.adjustScaleValue = m.adjustScale.y;
    }
    m.adjustScaleInvValue = 1.0f / m.adjustScaleValue;
}

} // namespace BaseSystem
