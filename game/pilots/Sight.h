#pragma once
#include "game/camera/ScreenView.h"

namespace Platform
{
class Transform;
}

namespace Pellora
{

/// What a person at the screen has seen: a look at the screen every
/// INTERVAL seconds of game time, and the looks before it. A person acts on
/// what they saw a moment ago, so the pilots decide on Acted(), the look before
/// the last one; Before() is the look before that (for how things moved).
class Sight
{
public:
    /// Seconds between two looks.
    static constexpr float INTERVAL = 0.25f;

    /// Every frame: takes a look when one is due (at `now`, with `self` the player's character); true
    /// in the frames it did.
    bool Look(const Platform::Transform& self, float now);
    /// The look decisions act on (a look old), and the one before it; a look's time is negative until
    /// it was taken.
    const ScreenView::Glance& Acted() const { return m_previous; }
    const ScreenView::Glance& Before() const { return m_older; }
    /// The screen as it is now, for where the eye puts a point on it.
    const ScreenView& View() const { return m_view; }

private:
    ScreenView m_view;
    ScreenView::Glance m_seen;
    ScreenView::Glance m_previous;
    ScreenView::Glance m_older;
    float m_next = 0.0f;
};

} // namespace Pellora
