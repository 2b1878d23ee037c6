#pragma once
#include "platform/input/InputBackend.h"
#include "platform/input/ScriptedFrame.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

#include <array>
#include <deque>
#include <vector>

namespace Platform
{

/// An input backend fed by tests and headless runs: a queue of frames, one
/// taken per engine frame. With the queue empty, a frame has no touches, no
/// buttons and idle axes, and keeps the last mouse position and accelerometer.
class ScriptedInput : public InputBackend
{
public:
    void Poll(InputFrame& frame) override;

    /// Queues one frame.
    void PushFrame(ScriptedFrame frame);
    /// Queues frames in order (a gesture, see Gesture).
    void PushFrames(const std::vector<ScriptedFrame>& frames);
    /// Queues one frame with these touches and nothing else.
    void PushTouches(std::vector<Touch> touches);
    /// Frames queued and not yet taken.
    size_t PendingFrames() const { return m_queue.size(); }
    /// Drops the queued frames; a button still held reads as released in the next frame.
    void Clear();

    /// The accelerometer reading from now on, for frames that do not set their own.
    void SetAcceleration(Vec3 reading) { m_acceleration = reading; }
    Vec3 Acceleration() const { return m_acceleration; }
    /// The mouse position from now on, for frames that do not set their own.
    void SetMousePosition(Vec2 position) { m_mousePosition = position; }

private:
    std::deque<ScriptedFrame> m_queue;
    std::array<bool, InputFrame::MOUSE_BUTTON_COUNT> m_held{};
    Vec2 m_mousePosition;
    Vec3 m_acceleration{0.0f, 0.0f, -1.0f};
};

} // namespace Platform
