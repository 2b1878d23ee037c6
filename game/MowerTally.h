#pragma once

namespace Pellora
{

/// What one mower did in a round: grass tiles and flower tiles cut, gems taken.
/// Kept beside the scores so a round can be judged from its log.
struct MowerTally
{
    int grass = 0;
    int flowers = 0;
    int gems = 0;
};

} // namespace Pellora
