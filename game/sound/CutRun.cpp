/*
 * Counts quick successive cuts as semitone steps and turns the step into a pitch factor.
 */
#include "game/sound/CutRun.h"

#include <cmath>

namespace Pellora
{

float CutRun::Next(float now)
{
    const bool sameRun = m_any && now - m_last <= RUN_GAP;
    m_step = sameRun ? (m_step < TOP_STEP ? m_step + 1 : TOP_STEP) : 0;
    m_last = now;
    m_any = true;
    // Twelve semitones double the frequency: step 12 gives 2, step 0 gives 1.
    return std::exp2(static_cast<float>(m_step) / 12.0f);
}

} // namespace Pellora
