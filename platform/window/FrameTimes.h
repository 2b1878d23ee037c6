#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace Platform
{

/// Frame times of a run since the last Reset, for the browser page's budget
/// checks: each frame's work (the engine's frame and its draw calls, plus the
/// GPU's work where the loop waited for it) and the time since the frame
/// before. Keeps at most MAX_FRAMES frames; later ones are not counted.
class FrameTimes
{
public:
    /// Frames kept (about 18 minutes at 60 frames a second).
    static constexpr size_t MAX_FRAMES = 1 << 16;

    /// Counts one frame: its work and the time since the previous frame, in milliseconds.
    void Add(double workMs, double intervalMs);
    /// Forgets every frame; `waitsForGpu` says whether the loop is to wait for the GPU from now on.
    void Reset(bool waitsForGpu);
    /// Whether the loop waits for the GPU's work before timing a frame.
    bool WaitsForGpu() const { return m_waitsForGpu; }
    /// Frames counted.
    size_t Count() const { return m_work.size(); }
    /// {"frames","gpu_waited","mean_ms","p50_ms","p95_ms","max_ms","interval_ms"} of the counted
    /// frames (percentiles by the nearest rank below; all 0 with no frame).
    std::string Json() const;

private:
    std::vector<float> m_work;
    double m_intervalSum = 0.0;
    bool m_waitsForGpu = false;
};

} // namespace Platform
