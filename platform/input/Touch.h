#pragma once
#include "platform/math/Vec2.h"

namespace Platform
{

/// Where a finger is in its contact with the screen, as the device reports it.
enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled,
};

/// One finger on the screen in this frame.
struct Touch
{
    /// The device's id for the finger, stable from Began to Ended; -1 for an empty entry.
    int fingerId = -1;
    TouchPhase phase = TouchPhase::Began;
    /// Pixels with the origin at the bottom-left corner, y upwards.
    Vec2 position;
};

} // namespace Platform
