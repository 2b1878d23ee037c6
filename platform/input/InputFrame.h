#pragma once
#include "platform/input/Touch.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

#include <array>
#include <vector>

namespace Platform
{

/// Everything the input devices report for one frame. A backend writes it once
/// at the start of the frame; the Input facade reads it for the rest of the frame.
struct InputFrame
{
    /// Left, right and middle.
    static constexpr int MOUSE_BUTTON_COUNT = 3;

    /// Fingers on the screen this frame, in the order the device lists them.
    std::vector<Touch> touches;
    /// Pressed during this frame (a press and a release in the same frame set both flags).
    std::array<bool, MOUSE_BUTTON_COUNT> mouseDown{};
    /// Released during this frame.
    std::array<bool, MOUSE_BUTTON_COUNT> mouseUp{};
    /// Down at the end of this frame's events.
    std::array<bool, MOUSE_BUTTON_COUNT> mouseHeld{};
    /// Pixels with the origin at the bottom-left corner, y upwards.
    Vec2 mousePosition;
    /// Where each button pressed during this frame went down: a press and a move within one
    /// frame leave the pointer at mousePosition, away from its press point.
    std::array<Vec2, MOUSE_BUTTON_COUNT> mousePressPosition{};
    /// Virtual axis "Horizontal", -1..1 (arrow keys, A/D).
    float horizontal = 0.0f;
    /// Virtual axis "Vertical", -1..1 (arrow keys, W/S).
    float vertical = 0.0f;
    /// Virtual axis "Mouse ScrollWheel": wheel movement of this frame, positive away from the user.
    float mouseScrollWheel = 0.0f;
    /// Accelerometer reading in units of g; (0, 0, -1) for a phone lying face up.
    Vec3 acceleration;
};

} // namespace Platform
