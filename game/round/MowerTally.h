#pragma once

namespace Pellora
{

/// What one mower did in a round: grass tiles and flower tiles cut, gems taken,
/// seconds spent outside the fenced field, the longest stretch without a cut
/// and the top speed while the game ran. Kept beside the scores so a round can
/// be judged from its log.
struct MowerTally
{
    int grass = 0;
    int flowers = 0;
    int gems = 0;
    float outsideSeconds = 0.0f;
    float longestIdle = 0.0f;
    /// The longest distance driven in one window of RoundTally::SPEED_WINDOW, over its length
    /// (world units per second, on the ground plane).
    float topSpeed = 0.0f;
    /// Game time of the last cut (or of the start), while the game runs; negative before.
    float lastCutTime = -1.0f;
};

} // namespace Pellora
