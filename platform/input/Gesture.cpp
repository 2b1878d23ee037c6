/*
 * Computes gestures as lists of frames, which take effect only once they are queued in a
 * ScriptedInput. Frame counts below 2 are raised to 2, since a gesture needs separate frames for
 * its start and its end. Touch gestures write their phases out, while the mouse drag only says
 * when the button is down.
 */
#include "platform/input/Gesture.h"

#include <algorithm>

namespace Platform
{

namespace
{
Vec2 Along(Vec2 from, Vec2 to, int index, int count)
{
    if (index >= count - 1)
        return to; // exact end point, free of rounding
    // With count 5, index 1 gives t = 0.25. A count of 1 has returned above, so the divisor is not
    // 0.
    const float t = static_cast<float>(index) / static_cast<float>(count - 1);
    return from + (to - from) * t;
}

ScriptedFrame OneTouch(int fingerId, TouchPhase phase, Vec2 position)
{
    ScriptedFrame frame;
    frame.touches.push_back(Touch{fingerId, phase, position});
    return frame;
}
} // namespace

std::vector<ScriptedFrame> Gesture::Swipe(Vec2 from, Vec2 to, int frames, int holdFrames, int fingerId)
{
    const int moving = std::max(frames, 2);
    const int hold = std::max(holdFrames, 0);
    std::vector<ScriptedFrame> out;
    out.reserve(static_cast<size_t>(moving + hold));
    out.push_back(OneTouch(fingerId, TouchPhase::Began, from));
    // For 5 frames without hold: Began at 0, Moved at 1/4, 1/2 and 3/4, then Ended at the end
    // point.
    for (int i = 1; i < moving - 1; ++i)
        out.push_back(OneTouch(fingerId, TouchPhase::Moved, Along(from, to, i, moving)));
    if (hold > 0)
    {
        // The finger arrives in this first hold frame, so it is still Moved; only the later ones
        // are Stationary.
        out.push_back(OneTouch(fingerId, TouchPhase::Moved, to));
        for (int i = 1; i < hold; ++i)
            out.push_back(OneTouch(fingerId, TouchPhase::Stationary, to));
    }
    out.push_back(OneTouch(fingerId, TouchPhase::Ended, to));
    return out;
}

std::vector<ScriptedFrame> Gesture::Flick(Vec2 from, Vec2 to, int frames, int fingerId)
{
    return Swipe(from, to, frames, 0, fingerId);
}

std::vector<ScriptedFrame> Gesture::Pinch(Vec2 centre, float startDistance, float endDistance, int frames,
                                          Vec2 direction, int fingerA, int fingerB)
{
    const int count = std::max(frames, 2);
    Vec2 axis = direction.Normalized();
    // Without a usable axis both fingers would sit on the centre, so the x axis is used.
    if (axis.SqrLength() == 0.0f)
        axis = {1.0f, 0.0f};
    auto twoFingers = [&](TouchPhase phase, float distance)
    {
        // A distance of 100 puts fingerA 50 before the centre along the axis and fingerB 50 beyond
        // it.
        const Vec2 half = axis * (distance * 0.5f);
        ScriptedFrame frame;
        frame.touches.push_back(Touch{fingerA, phase, centre - half});
        frame.touches.push_back(Touch{fingerB, phase, centre + half});
        return frame;
    };
    std::vector<ScriptedFrame> out;
    out.reserve(static_cast<size_t>(count + 1));
    for (int i = 0; i < count; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        // The last step takes endDistance itself, free of rounding, so it matches the lift frame.
        const float distance =
            i == count - 1 ? endDistance : startDistance + (endDistance - startDistance) * t;
        out.push_back(twoFingers(i == 0 ? TouchPhase::Began : TouchPhase::Moved, distance));
    }
    out.push_back(twoFingers(TouchPhase::Ended, endDistance));
    return out;
}

std::vector<ScriptedFrame> Gesture::MouseDrag(Vec2 from, Vec2 to, int frames, int button)
{
    const int count = std::max(frames, 2);
    // Out-of-range buttons go to the nearest valid one: 7 becomes 2 and -1 becomes 0.
    const int b = std::clamp(button, 0, InputFrame::MOUSE_BUTTON_COUNT - 1);
    std::vector<ScriptedFrame> out;
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        ScriptedFrame frame;
        frame.mousePosition = Along(from, to, i, count);
        // Letting go in the last frame is what makes ScriptedInput report the release, at the end
        // point.
        frame.mouseHeld[static_cast<size_t>(b)] = i < count - 1;
        out.push_back(std::move(frame));
    }
    return out;
}

} // namespace Platform
