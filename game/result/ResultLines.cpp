/*
 * Works out why the player, mower 0, lost a round and puts the result into localised words.
 * WhyLost compares the first ranked mower with mower 0 and returns plain numbers in a Loss, which
 * LossLine then turns into a sentence. Breakdown and Headline stand apart and need only a score or
 * a place.
 */
#include "game/result/ResultLines.h"

#include "game/hud/HudText.h"

namespace Pellora
{

std::optional<ResultLines::Loss> ResultLines::WhyLost(const std::vector<RankingManager::RankData>& ranking,
                                                      std::span<const MowerScore> scores,
                                                      std::span<const MowerTally> tallies)
{
    if (ranking.empty() || ranking.front().id == 0 || scores.empty())
        return std::nullopt;
    const auto num = [&](int32_t id) { return static_cast<size_t>(id); };
    const int32_t winner = ranking.front().id;
    // The id is used as an index below, so a negative one or one past the scores gives no answer.
    if (winner < 0 || num(winner) >= scores.size())
        return std::nullopt;
    const MowerScore& them = scores[num(winner)];
    const MowerScore& us = scores[0];
    Loss loss;
    loss.winner = winner;
    loss.shortBy = them.Total() - us.Total();
    // The winner is above 0 here, so this one check covers tallies[0] too. Without enough tallies
    // both counts stay 0 and the kind stays Points.
    const bool haveTallies = tallies.size() > num(winner);
    const int32_t theirGems = haveTallies ? tallies[num(winner)].gems : 0;
    const int32_t tilesAhead = haveTallies ? (tallies[num(winner)].grass + tallies[num(winner)].flowers) -
                                                 (tallies[0].grass + tallies[0].flowers)
                                           : 0;
    // The gems tell it when the rival's extra gem points alone close the gap.
    if (theirGems > 0 && them.other - us.other >= loss.shortBy)
    {
        // With totals of 200 to 180 and other points of 60 to 30, the 30 extra cover the gap of
        // 20. The count is all of the winner's gems, not the difference.
        loss.kind = Loss::Kind::Gems;
        loss.count = theirGems;
    }
    else if (tilesAhead > 0)
    {
        loss.kind = Loss::Kind::Tiles;
        loss.count = tilesAhead;
    }
    return loss;
}

std::string ResultLines::LossLine(const Loss& loss)
{
    const std::string name = HudText::MowerName(loss.winner);
    switch (loss.kind)
    {
    case Loss::Kind::Gems:
        return HudText::Format(HudText::Localised("RESULT_SHORT_GEMS", "Short by {0}: {1} took {2} gems"),
                               {std::to_string(loss.shortBy), name, std::to_string(loss.count)});
    case Loss::Kind::Tiles:
        return HudText::Format(
            HudText::Localised("RESULT_SHORT_TILES", "Short by {0}: {1} mowed {2} more tiles"),
            {std::to_string(loss.shortBy), name, std::to_string(loss.count)});
    // Leaves the switch for the general line below, which has no count to show.
    case Loss::Kind::Points:
        break;
    }
    return HudText::Format(HudText::Localised("RESULT_SHORT", "Short by {0}: {1} won"),
                           {std::to_string(loss.shortBy), name});
}

std::string ResultLines::Breakdown(const MowerScore& player)
{
    return HudText::Format(HudText::Localised("RESULT_BREAKDOWN", "Grass {0} + Gems {1}"),
                           {std::to_string(player.grass), std::to_string(player.other)});
}

std::string ResultLines::Headline(int32_t place)
{
    switch (place)
    {
    case 1:
        return HudText::Localised("RANKING_WIN", "YOU WIN!");
    case 2:
        return HudText::Localised("RESULT_PLACE2", "2ND PLACE");
    case 3:
        return HudText::Localised("RESULT_PLACE3", "3RD PLACE");
    // Any value outside 1 to 3 reads as fourth place.
    default:
        return HudText::Localised("RESULT_PLACE4", "4TH PLACE");
    }
}

} // namespace Pellora
