/*
 * Turns press, slide and lift requests into queued input frames. Press, SlideTo and Lift only set
 * the phase and the ends of the slide; Update then moves the thumb, queues one frame and advances
 * the phase, Pressing to Held and Lifting to Up.
 */
#include "game/pilots/Thumb.h"

#include "platform/core/runtime/Application.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

#include <algorithm>

using namespace Platform;

namespace Pellora
{

namespace
{
/// The thumb is the first finger: the joystick takes the first one down.
constexpr int FINGER = 0;
} // namespace

void Thumb::Press(Vec2 at)
{
    m_phase = Phase::Pressing;
    m_position = at;
    m_from = at;
    m_to = at;
    m_slideFrames = 0;
    m_slideDone = 0;
}

void Thumb::SlideTo(Vec2 to, int frames)
{
    if (m_phase == Phase::Up || m_phase == Phase::Lifting)
        return;
    // Starting from the current position lets a new slide take over one under way without a jump.
    m_from = m_position;
    m_to = to;
    m_slideFrames = std::max(1, frames);
    m_slideDone = 0;
}

void Thumb::Lift()
{
    if (m_phase != Phase::Up)
        m_phase = Phase::Lifting;
}

void Thumb::Update()
{
    if (m_phase == Phase::Up)
        return;
    const Vec2 before = m_position;
    // Movement waits for Held, so a SlideTo right after Press still sends the Began frame at the
    // pressed point.
    if (m_phase == Phase::Held && m_slideDone < m_slideFrames)
    {
        ++m_slideDone;
        const float t = static_cast<float>(m_slideDone) / static_cast<float>(m_slideFrames);
        // The last step takes m_to itself, so rounding cannot leave the thumb short.
        m_position = m_slideDone == m_slideFrames ? m_to : m_from + (m_to - m_from) * t;
    }
    TouchPhase phase = TouchPhase::Stationary;
    if (m_phase == Phase::Pressing)
        phase = TouchPhase::Began;
    else if (m_phase == Phase::Lifting)
        phase = TouchPhase::Ended;
    else if (!(m_position == before))
        phase = TouchPhase::Moved;

    ScriptedFrame frame;
    if (Application::IsMobilePlatform())
        frame.touches.push_back(Touch{FINGER, phase, m_position});
    else
    {
        frame.mousePosition = m_position;
        frame.mouseHeld[0] = m_phase != Phase::Lifting;
    }
    Input::Scripted().PushFrame(std::move(frame));
    m_phase = m_phase == Phase::Lifting ? Phase::Up : Phase::Held;
}

} // namespace Pellora
