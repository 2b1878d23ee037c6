#pragma once
#include "app/input/TouchState.h"
#include "platform/math/Vec2.h"

namespace BaseSystem
{

/// One touch sample: which finger, in which state, when, and where in screen,
/// app and platform coordinates. Plain data, copied by value between the slots
/// of a TouchInfoRecord.
class TouchInfo
{
public:
    TouchInfo() { Initialize(); }

    /// Empties the sample: id −1, Illegal, time 0, every position (0, 0).
    void Initialize();
    /// Copies all six fields of `src`.
    void Copy(const TouchInfo& src);
    /// Takes a sample at the platform position `pos` (pixels, origin bottom-left)
    /// with this frame's game time. Reads ScreenMetrics::ScreenSize() to flip y and
    /// RenderManager for the app position.
    void Setup(int id, TouchState state, Platform::Vec2 pos);

    /// Finger id of the record that took the sample; −1 when empty.
    int id() const { return m_id; }
    TouchState state() const { return m_state; }
    /// Game time, in seconds, of the frame that took the sample.
    float time() const { return m_time; }
    /// Screen pixels, origin top-left, y downwards.
    Platform::Vec2 position() const { return m_position; }
    /// The same point in app coordinates (base screen units, origin top-left).
    Platform::Vec2 appPosition() const { return m_appPosition; }
    /// The point as the platform reported it: pixels, origin bottom-left, y upwards.
    Platform::Vec2 nativePosition() const { return m_nativePosition; }

    float x() const { return m_position.x; }
    float y() const { return m_position.y; }
    bool IsBegan() const { return m_state == TouchState::Began; }
    bool IsMoved() const { return m_state == TouchState::Moved; }
    bool IsEnded() const { return m_state == TouchState::Ended; }
    bool IsIllegal() const { return m_state == TouchState::Illegal; }

private:
    int m_id = -1;
    TouchState m_state = TouchState::Illegal;
    float m_time = 0.0f;
    Platform::Vec2 m_position;
    Platform::Vec2 m_appPosition;
    Platform::Vec2 m_nativePosition;
};

} // namespace BaseSystem
