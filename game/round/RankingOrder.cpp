/*
 * Turns score totals, indexed by mower number, into a sorted list or a single place. Both routes
 * compare through RanksAbove, so the place of a mower matches its position in the list.
 */
#include "game/round/RankingOrder.h"

#include <algorithm>

namespace Pellora
{

using RankData = RankingManager::RankData;

bool RankingOrder::RanksAbove(const RankData& a, const RankData& b)
{
    if (a.score != b.score)
        return a.score > b.score;
    return a.id < b.id;
}

std::vector<RankData> RankingOrder::Rank(std::span<const int32_t> totals)
{
    std::vector<RankData> ranking;
    ranking.reserve(totals.size());
    for (size_t num = 0; num < totals.size(); ++num)
        ranking.emplace_back(static_cast<int32_t>(num), totals[num]);
    // Ids are unique, so no two entries compare equal and the unstable sort still gives one fixed
    // result.
    std::sort(ranking.begin(), ranking.end(), RanksAbove);
    return ranking;
}

int RankingOrder::PlaceOf(int mower, std::span<const int32_t> totals)
{
    if (mower < 0 || static_cast<size_t>(mower) >= totals.size())
        return 0;
    const RankData own(mower, totals[static_cast<size_t>(mower)]);
    int ahead = 0;
    // The mower's own entry never ranks above itself, so it needs no skipping. For totals 5, 9, 5,
    // mower 2 has both others ahead and gets place 3.
    for (size_t num = 0; num < totals.size(); ++num)
        if (RanksAbove(RankData(static_cast<int>(num), totals[num]), own))
            ++ahead;
    return ahead + 1;
}

} // namespace Pellora
