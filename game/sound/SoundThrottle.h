#pragma once

namespace Pellora
{

/// Lets a repeated sound through at most once per interval, so that a fast
/// sweep over many tiles reads as a run of snips rather than a buzz.
class SoundThrottle
{
public:
    explicit SoundThrottle(float minInterval) : m_minInterval(minInterval) {}
    /// True (and the clock restarts) when at least the interval has passed since
    /// the last sound let through at `now` (seconds); the first call always passes.
    bool TryPass(float now);

private:
    float m_minInterval;
    float m_last = 0.0f;
    bool m_any = false;
};

} // namespace Pellora
