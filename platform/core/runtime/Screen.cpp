/*
 * Keeps one process-wide record of display figures, which the setters overwrite and the getters
 * return as stored. Values are neither checked nor derived from each other, except that SetSize
 * also replaces the safe area. Before any setter runs, readers get a 720 by 1280 portrait screen.
 */
#include "platform/core/runtime/Screen.h"

namespace Platform
{

namespace
{
struct ScreenState
{
    int width = 720;
    int height = 1280;
    RectF safeArea{0, 0, 720, 1280};
    int resolutionWidth = 720;
    int resolutionHeight = 1280;
    DeviceOrientation orientation = DeviceOrientation::Portrait;
    float pixelRatio = 1.0f;
};

ScreenState& S()
{
    static ScreenState state;
    return state;
}
} // namespace

int Screen::Width()
{
    return S().width;
}
int Screen::Height()
{
    return S().height;
}
RectF Screen::SafeArea()
{
    return S().safeArea;
}
int Screen::CurrentResolutionWidth()
{
    return S().resolutionWidth;
}
int Screen::CurrentResolutionHeight()
{
    return S().resolutionHeight;
}
DeviceOrientation Screen::Orientation()
{
    return S().orientation;
}
float Screen::PixelRatio()
{
    return S().pixelRatio;
}

void Screen::SetSize(int width, int height)
{
    S().width = width;
    S().height = height;
    // Discards earlier insets, so SetSafeArea must come after SetSize: resizing to 1080 by 1920
    // leaves an area of (0, 0, 1080, 1920).
    S().safeArea = RectF(0, 0, static_cast<float>(width), static_cast<float>(height));
}

void Screen::SetSafeArea(RectF area)
{
    S().safeArea = area;
}
void Screen::SetCurrentResolution(int width, int height)
{
    S().resolutionWidth = width;
    S().resolutionHeight = height;
}
void Screen::SetOrientation(DeviceOrientation orientation)
{
    S().orientation = orientation;
}
void Screen::SetPixelRatio(float ratio)
{
    S().pixelRatio = ratio;
}

} // namespace Platform
