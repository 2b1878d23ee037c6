#pragma once
#include "platform/math/Vec2.h"

namespace Pellora
{

/// A thumb on the screen, played through the input a finger gives: scripted
/// touches on a phone, the left mouse button elsewhere, so the pointer router
/// and the joystick take it as they take a person's. It goes down, slides and
/// lifts; while it is down (and in the frame it lifts) Update queues exactly one
/// frame of input, so it must be called once every frame.
class Thumb
{
public:
    /// Goes down at `at` (screen pixels, origin bottom-left) in the next frame.
    void Press(Platform::Vec2 at);
    /// Slides from where it is to `to` over `frames` frames (at least 1), at an even pace.
    void SlideTo(Platform::Vec2 to, int frames);
    /// Lifts where it is, in the next frame.
    void Lift();
    /// Down, or about to go down.
    bool IsDown() const { return m_phase != Phase::Up; }
    /// Where it is (or will be once the slide under way ends).
    Platform::Vec2 Position() const { return m_position; }
    Platform::Vec2 Destination() const { return m_to; }

    /// Every frame: the frame of input this frame adds.
    void Update();

private:
    enum class Phase
    {
        Up,
        Pressing,
        Held,
        Lifting,
    };

    Phase m_phase = Phase::Up;
    Platform::Vec2 m_position;
    Platform::Vec2 m_from;
    Platform::Vec2 m_to;
    int m_slideFrames = 0;
    int m_slideDone = 0;
};

} // namespace Pellora
