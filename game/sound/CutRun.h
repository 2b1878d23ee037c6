#pragma once

namespace Pellora
{

/// The pitch of the player's cut sounds over a run of cuts: while the cuts come
/// quickly each snip sounds a semitone above the one before, up to an octave,
/// so mowing a patch in one sweep climbs; a pause starts the next run low again.
class CutRun
{
public:
    /// Longest gap between two snips of one run, seconds.
    static constexpr float RUN_GAP = 0.35f;
    /// The highest step of a run, in semitones above the first snip.
    static constexpr int TOP_STEP = 12;

    /// The pitch factor (1 the sound as made) of a snip at `now` (seconds, rising).
    float Next(float now);
    /// Semitones above the run's first snip of the snip last asked for.
    int Step() const { return m_step; }

private:
    float m_last = 0.0f;
    bool m_any = false;
    int m_step = 0;
};

} // namespace Pellora
