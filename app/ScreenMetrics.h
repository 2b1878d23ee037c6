#pragma once
#include "platform/math/Vec2.h"

namespace BaseSystem
{

/// The screen's size in pixels and its relation to the base screen of 1184 × 792 app units, kept so
/// that the frame reads one consistent set per frame instead of asking the platform. The system manager
/// records the start-up sizes and recomputes the rest at start-up and at the start of every frame step;
/// the render manager, touch records and the rest only read. Every metric is 0 until the first Update().
class ScreenMetrics
{
public:
    /// Screen size in pixels at start-up; never updated afterwards.
    static Platform::Vec2 NativeScreenSize();
    /// The design size of the app coordinates, (1184, 792).
    static Platform::Vec2 BaseScreenSize();
    /// Replaces the base screen; the derived metrics follow at the next Update().
    static void SetBaseScreenSize(Platform::Vec2 size);
    /// BaseScreenSize × 0.5.
    static Platform::Vec2 BaseScreenHalfSize();
    /// Base width / height rounded to two decimals (1.49).
    static float BaseAspect();
    /// Replaces the base aspect until the next Update() recomputes it.
    static void SetBaseAspect(float aspect);
    /// Current screen size in pixels.
    static Platform::Vec2 ScreenSize();
    /// ScreenSize × 0.5.
    static Platform::Vec2 ScreenHalfSize();
    /// Screen width / height rounded to two decimals, halves to even.
    static float ScreenAspect();
    /// Screen size / base size, per axis.
    static Platform::Vec2 AdjustScale();
    /// 1 / AdjustScale, per axis.
    static Platform::Vec2 AdjustInvScale();
    /// AdjustScale.x when the screen is proportionally wider than the base, else AdjustScale.y.
    static float AdjustScaleValue();
    /// 1 / AdjustScaleValue.
    static float AdjustScaleInvValue();

    /// q rounded to two decimals: q × 100 in single precision, halves to the even integer, / 100.
    static float RoundToHundredths(float q);

    /// Start-up, once: the platform's screen size now becomes NativeScreenSize, and the base screen
    /// AppEnv's BaseWidth × BaseHeight.
    static void RecordStartSizes();
    /// Recomputes every metric but the native size from the platform's screen size now, and writes
    /// AppEnv's letter-box direction.
    static void Update();
};

} // namespace BaseSystem
