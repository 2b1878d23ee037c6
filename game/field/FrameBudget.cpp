/*
 * Keeps the per-frame account of work that stops and goes on: Resume() opens a new frame's account
 * or continues the current one, and Pause() books the time since then.
 */
#include "game/field/FrameBudget.h"

#include "platform/core/time/Time.h"

#include <algorithm>
#include <chrono>

namespace Pellora
{

namespace
{

int64_t NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

FrameBudget::FrameBudget(int32_t unitsPerFrame) : m_unitsPerFrame(std::max(1, unitsPerFrame))
{
}

void FrameBudget::Resume()
{
    const uint64_t frame = Platform::Time::FrameCount();
    // m_frame starts at 0, so without the first test work starting in frame 0 would not be
    // counted.
    if (m_frames == 0 || frame != m_frame)
    {
        m_frame = frame;
        m_spent = 0;
        m_frameMs = 0.0;
        ++m_frames;
    }
    m_resumedAtNs = NowNs();
}

void FrameBudget::Pause()
{
    m_frameMs += static_cast<double>(NowNs() - m_resumedAtNs) / 1e6;
    m_longestMs = std::max(m_longestMs, m_frameMs);
}

} // namespace Pellora
