/*
 * Turns a screen size in pixels into a canvas scale factor: a fixed number, the display's pixel
 * ratio, or the screen measured against a reference resolution. Only the last mode uses the size
 * passed in.
 */
#include "platform/ui/CanvasScaler.h"

#include "platform/core/runtime/Screen.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI
{

float CanvasScaler::ComputeScaleFactor(Vec2 screenSize) const
{
    switch (m_uiScaleMode)
    {
    case ScaleMode::ConstantPixelSize:
        return m_scaleFactor;
    case ScaleMode::ConstantPhysicalSize:
        return Screen::PixelRatio() > 0.0f ? Screen::PixelRatio() : 1.0f;
    case ScaleMode::ScaleWithScreenSize:
        break;
    }
    // A zero or negative side would divide by zero or give log2 a ratio it has no finite result
    // for, so the factor falls back to 1.
    if (m_referenceResolution.x <= 0.0f || m_referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f)
        return 1.0f;
    float rx = screenSize.x / m_referenceResolution.x;
    float ry = screenSize.y / m_referenceResolution.y;
    switch (m_screenMatchMode)
    {
    case ScreenMatchMode::Expand:
        // For a 1600x900 screen and an 800x600 reference, rx is 2 and ry is 1.5: Expand gives 1.5,
        // Shrink gives 2.
        return std::min(rx, ry);
    case ScreenMatchMode::Shrink:
        return std::max(rx, ry);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // Blending in log space keeps a screen twice as wide and half as high at factor 1 for match 0.5.
    float logWidth = std::log2(rx);
    float logHeight = std::log2(ry);
    // With ratios 2 and 1.5 and match 0.5, the logs 1 and 0.585 average to 0.792, which gives
    // about 1.73.
    return std::exp2(Mathf::Lerp(logWidth, logHeight, m_matchWidthOrHeight));
}

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& t)
{
    t.Field("uiScaleMode", &CanvasScaler::m_uiScaleMode)
        .EnumNames({"ConstantPixelSize", "ScaleWithScreenSize", "ConstantPhysicalSize"});
    t.Field("referenceResolution", &CanvasScaler::m_referenceResolution);
    t.Field("screenMatchMode", &CanvasScaler::m_screenMatchMode)
        .EnumNames({"MatchWidthOrHeight", "Expand", "Shrink"});
    t.Field("matchWidthOrHeight", &CanvasScaler::m_matchWidthOrHeight);
    t.Field("scaleFactor", &CanvasScaler::m_scaleFactor);
    t.Field("referencePixelsPerUnit", &CanvasScaler::m_referencePixelsPerUnit);
}

} // namespace Platform::UI
