#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/objects/Component.h"
#include "platform/math/Vec2.h"

namespace Platform::UI
{

/// How a canvas scaler picks the canvas's scale factor.
enum class ScaleMode : int32_t
{
    ConstantPixelSize = 0,    ///< the fixed ScaleFactorSetting
    ScaleWithScreenSize = 1,  ///< from the screen against the reference resolution
    ConstantPhysicalSize = 2, ///< follows the display's pixel density
};

/// With ScaleWithScreenSize: how width and height ratios combine.
enum class ScreenMatchMode : int32_t
{
    MatchWidthOrHeight = 0, ///< log-space blend by MatchWidthOrHeight (0 width, 1 height)
    Expand = 1,             ///< the smaller ratio: the whole reference area stays visible
    Shrink = 2,             ///< the larger ratio: the reference area covers the screen
};

/// Sets the scale factor of the canvas on its object.
class CanvasScaler final : public Component
{
public:
    ScaleMode UiScaleMode() const { return m_uiScaleMode; }
    void SetUiScaleMode(ScaleMode mode) { m_uiScaleMode = mode; }
    Vec2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vec2 resolution) { m_referenceResolution = resolution; }
    ScreenMatchMode GetScreenMatchMode() const { return m_screenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) { m_screenMatchMode = mode; }
    /// 0 matches the width, 1 the height.
    float MatchWidthOrHeight() const { return m_matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { m_matchWidthOrHeight = match; }
    /// The factor used by ConstantPixelSize.
    float ScaleFactorSetting() const { return m_scaleFactor; }
    void SetScaleFactorSetting(float factor) { m_scaleFactor = factor; }
    float ReferencePixelsPerUnit() const { return m_referencePixelsPerUnit; }

    /// Screen pixels per canvas unit for a screen of `screenSize` pixels.
    float ComputeScaleFactor(Vec2 screenSize) const;

    static void Describe(TypeBuilder<CanvasScaler>& t);

private:
    ScaleMode m_uiScaleMode = ScaleMode::ConstantPixelSize;
    Vec2 m_referenceResolution{800.0f, 600.0f};
    ScreenMatchMode m_screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_matchWidthOrHeight = 0.0f;
    float m_scaleFactor = 1.0f;
    float m_referencePixelsPerUnit = 100.0f;
};

} // namespace Platform::UI
