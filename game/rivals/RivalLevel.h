#pragma once
#include "platform/core/data/ComponentRegistry.h"

#include <cstdint>

namespace Pellora
{

/// How the computer mowers drive at one level of the difficulty curve
/// (RivalDifficulty). The defaults are the plain computer mower: the player's
/// speed, the template's search radius, a 3-unit flower look-ahead and a 40 %
/// chance per physics step to go for a gem in reach.
struct RivalLevel
{
    /// The level this step stands for; levels between two steps are interpolated.
    int32_t level = 0;
    /// Driving speed as a multiple of the player's speed, 1 at most: no mower drives faster than the player.
    float speed = 1.0f;
    /// Base radius of the search sphere; 0 or less keeps the mower's own.
    float searchRange = 0.0f;
    /// Reach of the flower look-ahead in world units; 0 turns it off.
    float lookAhead = 3.0f;
    /// Chance per physics step that a gem in reach replaces the current goal.
    float gemChance = 0.4f;
    /// Chance that a new grass goal is the nearest standing tile in reach (ahead counts a little
    /// nearer) rather than the first one the search sphere reports. At 1 the sphere is switched off
    /// and the mower looks for gems within its search radius itself.
    float nearestGoal = 0.0f;
    /// Seconds without a cut after which the mower drives at `catchUpSpeed` times the player's
    /// speed (1 at most) until its next cut (a rival that falls behind catches up); 0 never.
    float catchUp = 0.0f;
    float catchUpSpeed = 1.0f;
    /// How far beyond the mower, away from the field's middle, its searches of the field measure from
    /// (world units): the outer grass counts as nearer, so the last tiles of a round lie towards the
    /// middle rather than in a far corner; 0 measures from the mower.
    float outward = 0.0f;

    static void Describe(Platform::TypeBuilder<RivalLevel>& t);
};

} // namespace Pellora
