#include "game/pilots/Sight.h"

#include <utility>

namespace Pellora
{

bool Sight::Look(const Platform::Transform& self, float now)
{
    if (now < m_next)
        return false;
    m_next = now + INTERVAL;
    // Round the three looks, keeping their room: the oldest becomes the one taken now.
    std::swap(m_older, m_previous);
    std::swap(m_previous, m_seen);
    m_seen.time = -1.0f;
    if (m_view.Update())
        m_view.Look(&self, now, m_seen);
    return true;
}

} // namespace Pellora
