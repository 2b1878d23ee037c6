#pragma once
#include "game/round/RankingManager.h"

#include <cstdint>
#include <vector>

namespace Pellora
{

class RoundTally;

/// The game's analytics events and event-log lines, in one place, so that the
/// lines scripts rely on keep one shape:
///   {"event":"field_ready","level":L,"pattern":P,"count":C,"frame":F,"build_ms_max":M}
///   {"event":"game_started","count":C,"progression":"start"}
///   {"event":"game_finished","level":L,"ranking":[{"id":0,"name":"YOU","score":S,"grass":G,
///    "flowers":F,"gems":N,"outside_s":O,"idle_s":I},...],"stats":{"gems_popped":P,"gems_taken":K,
///    "gems_lost":X},"player_score":S,"game_time":T,"progression":"complete"}
/// outside_s: seconds outside the fenced field; idle_s: the longest stretch without a cut, both
/// while the game ran.
/// The two game events go through the analytics service (event log and the
/// analytics file); field_ready is a progress line for the event log only.
class AnalyticsClient
{
public:
    /// The field is built (event log only); `buildMsMax` is the longest frame of the build's work.
    static void FieldReady(int32_t level, int32_t pattern, int32_t count, int64_t frame, double buildMsMax);
    /// A game has started with `count` grass tiles standing.
    static void GameStarted(int32_t count);
    /// A game has finished: the level played, the sorted ranking with each mower's tally and the
    /// round's gems, the player's total, its length in game seconds.
    static void GameFinished(int32_t level, const std::vector<RankingManager::RankData>& ranking,
                             const RoundTally& round, float playerScore, float gameTime);
    /// "YOU" for mower number 0, "PL1".."PL3" for the computer mowers.
    static std::string MowerName(int32_t id);
};

} // namespace Pellora
