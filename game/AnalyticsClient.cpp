/*
 * Turns game milestones into JSON events. Each method builds one complete object in a local writer
 * and passes it on, so no state is kept between calls. The field report goes to the event log,
 * while the start and finish of a game go to the analytics service.
 */
#include "game/AnalyticsClient.h"

#include "platform/core/EventLog.h"
#include "platform/core/JsonWriter.h"
#include "platform/services/Analytics.h"

#include <cmath>
#include <string>

using namespace Platform;

namespace Pellora
{

std::string AnalyticsClient::MowerName(int32_t id)
{
    // Id 0 is the player; id 2, for example, becomes "PL2".
    return id == 0 ? std::string("YOU") : "PL" + std::to_string(id);
}

void AnalyticsClient::FieldReady(int32_t level, int32_t pattern, int32_t count, int64_t frame,
                                 double buildMsMax)
{
    // The build time is rounded below: 12.3456 becomes 1234.56, then 1235, and is written as
    // 12.35.
    JsonWriter w;
    w.BeginObject()
        .Field("event", "field_ready")
        .Field("level", level)
        .Field("pattern", pattern)
        .Field("count", count)
        .Field("frame", frame)
        // Hundredths of a millisecond are all a hitch needs, and keep the line short.
        .Field("build_ms_max", std::round(buildMsMax * 100.0) / 100.0)
        .EndObject();
    EventLog::Write(w);
}

void AnalyticsClient::GameStarted(int32_t count)
{
    JsonWriter w;
    w.BeginObject()
        .Field("event", "game_started")
        .Field("count", count)
        .Field("progression", "start")
        .EndObject();
    Analytics::Send(w);
}

void AnalyticsClient::GameFinished(int32_t level, const std::vector<RankingManager::RankData>& ranking,
                                   const std::array<MowerTally, 4>& tallies, float playerScore,
                                   float gameTime)
{
    JsonWriter w;
    // The ranking array stays open across the loop and is closed after it, so each entry must
    // close its own object first.
    w.BeginObject().Field("event", "game_finished").Field("level", level).Key("ranking").BeginArray();
    for (const RankingManager::RankData& e : ranking)
    {
        w.BeginObject().Field("id", e.id).Field("name", MowerName(e.id)).Field("score", e.score);
        // The id indexes the tallies, not the place in the ranking. An entry with an id outside 0
        // to 3 is still sent, just without its tally fields.
        if (e.id >= 0 && e.id < 4)
        {
            const MowerTally& t = tallies[static_cast<size_t>(e.id)];
            w.Field("grass", t.grass).Field("flowers", t.flowers).Field("gems", t.gems);
        }
        w.EndObject();
    }
    // Game time to the millisecond: enough to judge a round, and the text stays the same run to run.
    const double seconds = std::round(static_cast<double>(gameTime) * 1000.0) / 1000.0;
    w.EndArray()
        .Field("player_score", static_cast<int64_t>(playerScore))
        .Field("game_time", seconds)
        .Field("progression", "complete")
        .EndObject();
    Analytics::Send(w);
}

} // namespace Pellora
