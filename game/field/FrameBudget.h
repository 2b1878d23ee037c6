#pragma once
#include <cstdint>

namespace Pellora
{

/// Spreads a long piece of work in a task over frames: the work counts units
/// against a budget per frame, and the time it takes in each frame is measured,
/// so the longest frame of it can be reported. The budget is counted in units,
/// not measured in time, so a seeded run splits the same way on any machine.
/// The task calls Resume() whenever it starts or comes back from a wait and
/// Pause() before every wait.
class FrameBudget
{
public:
    /// A budget of `unitsPerFrame` (at least 1) units of work per frame.
    explicit FrameBudget(int32_t unitsPerFrame);

    /// The work goes on: in a frame of its own the budget is full again.
    void Resume();
    /// The work stops for a wait; its time since Resume() goes to this frame's total.
    void Pause();
    /// Counts `units` of work done in this frame.
    void Spend(int32_t units) { m_spent += units; }
    /// True once this frame's budget is used up: wait for a later frame.
    bool IsSpent() const { return m_spent >= m_unitsPerFrame; }
    /// The most time the work took in any one frame, in milliseconds (up to the last Pause()).
    double LongestFrameMs() const { return m_longestMs; }
    /// Frames in which the work ran.
    int32_t Frames() const { return m_frames; }

private:
    int32_t m_unitsPerFrame;
    int32_t m_spent = 0;
    int32_t m_frames = 0;
    uint64_t m_frame = 0;
    int64_t m_resumedAtNs = 0;
    double m_frameMs = 0.0;
    double m_longestMs = 0.0;
};

} // namespace Pellora
