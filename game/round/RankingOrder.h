#pragma once
#include "game/round/RankingManager.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Pellora
{

/// The one order of the ranking, shared by the final panel and the live HUD
/// place: higher total first; equal totals by lower mower number, so the player
/// leads every tie and the computer mowers follow by rising number.
class RankingOrder
{
public:
    /// Whether entry `a` ranks above entry `b`. Scores are compared, never
    /// subtracted: a difference near the 32-bit limits would overflow.
    static bool RanksAbove(const RankingManager::RankData& a, const RankingManager::RankData& b);
    /// One entry per total of `totals` (indexed by mower number), best first.
    static std::vector<RankingManager::RankData> Rank(std::span<const int32_t> totals);
    /// 1-based place of mower number `mower` among `totals` (indexed by mower
    /// number), as Rank orders them; 0 for a mower number outside `totals`.
    static int PlaceOf(int mower, std::span<const int32_t> totals);
};

} // namespace Pellora
