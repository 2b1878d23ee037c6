#pragma once
#include <cstdint>

namespace Platform
{
class GameObject;
namespace UI
{
class Canvas;
}
} // namespace Platform

namespace BaseSystem
{

/// The screen-overlay canvas "SystemCanvas" the fader draws on: drawn over every canvas of a lower sort
/// order, scaled with the screen from a portrait 720 × 1280 reference. Created once at start-up by the
/// system manager, which puts it into the persistent group; lives for the whole run.
class SystemCanvas
{
public:
    /// Sort order of the canvas: above the scenes' canvases.
    static constexpr int32_t SORT_ORDER = 100;

    /// The canvas, or nullptr before Create() or once it is gone.
    static Platform::UI::Canvas* Canvas();
    /// Makes the object "SystemCanvas" with its canvas, scaler and raycaster, keeps the canvas, and
    /// returns the object.
    static Platform::GameObject& Create();
};

} // namespace BaseSystem
