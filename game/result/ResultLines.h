#pragma once
#include "game/round/MowerScore.h"
#include "game/round/MowerTally.h"
#include "game/round/RankingManager.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Pellora
{

/// The words under a finished round's ranking: why the player did not win,
/// and what the player's total is made of. Plain calculations on the scores
/// and tallies; the texts come from the localised table, with English fallbacks.
class ResultLines
{
public:
    /// What decided a lost round, seen from the player.
    struct Loss
    {
        enum class Kind
        {
            Gems,   ///< the winner's gems alone make up the gap
            Tiles,  ///< the winner cut more tiles
            Points, ///< neither tells it on its own
        };
        Kind kind = Kind::Points;
        /// Points the player was short of the winner.
        int32_t shortBy = 0;
        /// The winner's mower number.
        int32_t winner = 0;
        /// The winner's gems (Gems), or the tiles it cut more than the player (Tiles).
        int32_t count = 0;
    };

    /// Why the player lost, or nothing when the player holds first place.
    /// `scores` and `tallies` are indexed by mower number.
    static std::optional<Loss> WhyLost(const std::vector<RankingManager::RankData>& ranking,
                                       std::span<const MowerScore> scores,
                                       std::span<const MowerTally> tallies);
    /// The line for a lost round ("Short by 17: Sunny took 9 gems").
    static std::string LossLine(const Loss& loss);
    /// The player's total in its parts ("Grass 184 + Gems 50").
    static std::string Breakdown(const MowerScore& player);
    /// The headline of place `place` (1 the winner): "YOU WIN!", "2ND PLACE"...
    static std::string Headline(int32_t place);
};

} // namespace Pellora
