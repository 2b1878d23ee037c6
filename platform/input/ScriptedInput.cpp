/*
 * Plays queued frames back as input, one per Poll, and works out mouse presses and releases by
 * comparing each frame's held buttons with m_held from the frame before. Mouse position and
 * acceleration persist in members, while touches, axes and buttons come from the current frame
 * alone.
 */
#include "platform/input/ScriptedInput.h"

#include "platform/input/InputFrame.h"

#include <utility>

namespace Platform
{

void ScriptedInput::Poll(InputFrame& frame)
{
    // Stays at its defaults when the queue is empty, so a button held until then gets its release
    // in this frame.
    ScriptedFrame next;
    if (!m_queue.empty())
    {
        next = std::move(m_queue.front());
        m_queue.pop_front();
    }
    if (next.mousePosition)
        m_mousePosition = *next.mousePosition;
    if (next.acceleration)
        m_acceleration = *next.acceleration;

    frame.touches = std::move(next.touches);
    for (int b = 0; b < InputFrame::MOUSE_BUTTON_COUNT; ++b)
    {
        const bool held = next.mouseHeld[b];
        const bool clicked = next.mouseClicked[b];
        // A click with the button up before and after sets both mouseDown and mouseUp and leaves
        // mouseHeld false.
        frame.mouseDown[b] = (held && !m_held[b]) || clicked;
        frame.mouseUp[b] = (!held && m_held[b]) || clicked;
        frame.mouseHeld[b] = held;
        // Falls back to m_mousePosition, which must already hold this frame's position by now.
        frame.mousePressPosition[b] = next.mousePressPosition.value_or(m_mousePosition);
        m_held[b] = held;
    }
    frame.mousePosition = m_mousePosition;
    frame.horizontal = next.horizontal;
    frame.vertical = next.vertical;
    frame.mouseScrollWheel = next.mouseScrollWheel;
    frame.acceleration = m_acceleration;
}

void ScriptedInput::PushFrame(ScriptedFrame frame)
{
    m_queue.push_back(std::move(frame));
}

void ScriptedInput::PushFrames(const std::vector<ScriptedFrame>& frames)
{
    m_queue.insert(m_queue.end(), frames.begin(), frames.end());
}

void ScriptedInput::PushTouches(std::vector<Touch> touches)
{
    ScriptedFrame frame;
    frame.touches = std::move(touches);
    m_queue.push_back(std::move(frame));
}

void ScriptedInput::Clear()
{
    m_queue.clear();
}

} // namespace Platform
