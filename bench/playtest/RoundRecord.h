#pragma once
#include <string>

namespace Playtest
{

/// One finished round as the event log tells it: who scored what, the gems,
/// the times outside the field and without a cut, the top speeds, how the
/// rivals chose their goals and how long the last tenth of the grass took.
struct RoundRecord
{
    std::string scene;
    std::string pilot;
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
    /// The longest stretch without a cut of any mower, and whose it was ("YOU", "PL1"...).
    double idleMax = 0.0;
    std::string idleWho;
    int rivalGrass = 0;
    int rivalFlowers = 0;
    int playerGrass = 0;
    int playerFlowers = 0;
    /// Seconds from 90 % of the grass cut to the finish.
    double lastTenthSeconds = 0.0;
    /// The highest speed over a half-second window of the player, and of any computer mower.
    double playerTopSpeed = 0.0;
    double rivalTopSpeed = 0.0;
    /// Grass goals the computer mowers took from their search spheres, and from the field's grid.
    int goalsBySensor = 0;
    int goalsFromField = 0;
};

} // namespace Playtest
