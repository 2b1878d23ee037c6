/*
 * Grants a request only once the minimum interval has elapsed since the last granted one; refused
 * requests leave the clock untouched.
 */
#include "game/sound/SoundThrottle.h"

namespace Pellora
{

bool SoundThrottle::TryPass(float now)
{
    if (m_any && now - m_last < m_minInterval)
        return false;
    m_any = true;
    m_last = now;
    return true;
}

} // namespace Pellora
