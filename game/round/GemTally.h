#pragma once

namespace Pellora
{

/// The gems of a round: thrown out of cut grass, taken by a mower, and lost
/// (gone untaken: expired, or still lying when the game finished).
struct GemTally
{
    int popped = 0;
    int taken = 0;
    int lost = 0;
};

} // namespace Pellora
