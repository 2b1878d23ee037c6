#pragma once
#include "platform/input/InputFrame.h"
#include "platform/input/Touch.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

#include <string_view>

namespace Platform
{

class ScriptedInput;

/// The game's view of this frame's input, read from the InputSystem of the
/// running engine (an empty frame when no engine runs). The device facts that
/// go with it (orientation, safe area, screen size, resolution) are on Screen,
/// and whether this is a phone on Application::IsMobilePlatform().
class Input
{
public:
    /// Fingers on the screen this frame.
    static int TouchCount();
    /// Touch `index` (0 <= index < TouchCount()); an empty touch (finger id -1), logged, otherwise.
    static Touch GetTouch(int index);
    /// Button 0 left, 1 right, 2 middle: pressed during this frame.
    static bool GetMouseButtonDown(int button);
    /// Held down this frame (the press frame included, the release frame not).
    static bool GetMouseButton(int button);
    /// Released during this frame.
    static bool GetMouseButtonUp(int button);
    /// Pixels with the origin at the bottom-left corner.
    static Vec2 MousePosition();
    /// "Horizontal", "Vertical" or "Mouse ScrollWheel"; any other name logs once and reads 0.
    static float GetAxis(std::string_view name);
    /// Accelerometer reading in units of g.
    static Vec3 Acceleration();
    /// All of this frame's input at once.
    static const InputFrame& CurrentFrame();
    /// The running engine's scripted backend, installed if another is active (tests, headless runs).
    static ScriptedInput& Scripted();
};

} // namespace Platform
