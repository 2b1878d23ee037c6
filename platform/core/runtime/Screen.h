#pragma once
#include "platform/math/RectF.h"

namespace Platform
{

enum class DeviceOrientation
{
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    FaceUp,
    FaceDown,
};

/// The display as the platform reports it. The window backend (or a test)
/// writes these; game code reads them.
class Screen
{
public:
    /// Screen size in pixels.
    static int Width();
    static int Height();
    /// Safe area in pixels, origin at the bottom-left corner.
    static RectF SafeArea();
    /// The full display mode's size (what the whole display offers).
    static int CurrentResolutionWidth();
    static int CurrentResolutionHeight();
    static DeviceOrientation Orientation();
    /// Physical pixels per logical pixel of the window (1 without high-DPI).
    static float PixelRatio();

    /// Sets the size; the safe area follows as the whole screen unless set after.
    static void SetSize(int width, int height);
    static void SetSafeArea(RectF area);
    static void SetCurrentResolution(int width, int height);
    static void SetOrientation(DeviceOrientation orientation);
    static void SetPixelRatio(float ratio);
};

} // namespace Platform
