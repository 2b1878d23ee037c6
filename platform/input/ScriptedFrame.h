#pragma once
#include "platform/input/InputFrame.h"
#include "platform/input/Touch.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

#include <array>
#include <optional>
#include <vector>

namespace Platform
{

/// One frame of scripted input. Touches carry their phases as written (so a
/// script may also send odd sequences); mouse presses and releases follow from
/// `mouseHeld` changing between frames, as they would on a real mouse.
struct ScriptedFrame
{
    std::vector<Touch> touches;
    /// Buttons down in this frame; a change from the previous frame is a press or a release.
    std::array<bool, InputFrame::MOUSE_BUTTON_COUNT> mouseHeld{};
    /// Buttons pressed and released within this frame (a click faster than a frame).
    std::array<bool, InputFrame::MOUSE_BUTTON_COUNT> mouseClicked{};
    /// Pixels, origin bottom-left; unset keeps the last position.
    std::optional<Vec2> mousePosition;
    /// Where a press of this frame went down, for a press and a move within one frame; unset: the
    /// frame's mouse position.
    std::optional<Vec2> mousePressPosition;
    float horizontal = 0.0f;
    float vertical = 0.0f;
    float mouseScrollWheel = 0.0f;
    /// Unset keeps the last reading.
    std::optional<Vec3> acceleration;
};

} // namespace Platform
