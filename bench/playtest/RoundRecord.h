#pragma once
#include <string>

namespace Playtest
{

/// One finished round as the event log tells it: who scored what, the gems,
/// and the times outside the field and without a cut.
struct RoundRecord
{
    std::string scene;
    int seed = 0;
    int level = 0;
    int pattern = 0;
    double seconds = 0.0;
    int playerScore = 0;
    int bestRivalScore = 0;
    /// The player ranked first (ties go to the player, as the ranking orders them).
    bool playerWon = false;
    /// Every computer mower scored at least once.
    bool everyRivalScored = false;
    int gemsPopped = 0;
    int gemsTaken = 0;
    int gemsLost = 0;
    /// The longest time any computer mower, or the player, spent outside the fenced field.
    double rivalOutsideMax = 0.0;
    double playerOutside = 0.0;
    /// The longest stretch without a cut of any mower.
    double idleMax = 0.0;
    int rivalGrass = 0;
    int rivalFlowers = 0;
    int playerGrass = 0;
    int playerFlowers = 0;
};

} // namespace Playtest
