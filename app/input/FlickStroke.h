#pragma once
#include "platform/math/Vec2.h"

#include <vector>

namespace BaseSystem
{

class TouchInfoRecord;

/// The end of a stroke as a person makes it, measured over time rather than
/// over the record's last few samples: fed the first touch every frame, it
/// tells, in the frame the touch ends, how far the stroke went in its last
/// moments (or over the whole touch when that was shorter). So a stroke too
/// short for the record's ring, or too slow for its last four frames, still
/// reads as the flick it was meant to be. A caller feeds it once a frame.
class FlickStroke
{
public:
    /// Seconds of a stroke's end that count.
    static constexpr float WINDOW = 0.25f;

    /// Takes this frame's sample of `record`, the first touch (nullptr: none).
    void Feed(const TouchInfoRecord* record);
    /// Whether the touch ended in the frame fed last.
    bool Ended() const { return m_ended; }
    /// The stroke of the touch that ended, from where it was WINDOW seconds before the
    /// end (or where it began) to where it ended, top-left screen pixels; false when it
    /// did not end now or covered less than `distanceRate` of the screen's diagonal.
    bool Release(float distanceRate, Platform::Vec2& start, Platform::Vec2& end) const;

private:
    struct Sample
    {
        Platform::Vec2 position;
        float time = 0.0f;
    };
    std::vector<Sample> m_samples;
    bool m_ended = false;
};

} // namespace BaseSystem
