/*
 * Turns the events of a round into JSON objects, each built in a local JsonWriter and handed over
 * whole, so no state is kept between calls. FieldReady writes to the event log alone, while
 * GameStarted and GameFinished go through Analytics::Send. GameFinished joins two sources by mower
 * number: the ranking gives order and score, the RoundTally gives what each mower did.
 */
#include "game/round/AnalyticsClient.h"

#include "game/round/RoundTally.h"
#include "platform/core/data/JsonWriter.h"
#include "platform/core/runtime/EventLog.h"
#include "platform/services/Analytics.h"

#include <cmath>
#include <string>

using namespace Platform;

namespace Pellora
{

std::string AnalyticsClient::MowerName(int32_t id)
{
    // Fixed text rather than the HUD's localised names, so log lines read the same in every
    // language; id 2 gives "PL2".
    return id == 0 ? std::string("YOU") : "PL" + std::to_string(id);
}

void AnalyticsClient::FieldReady(int32_t level, int32_t pattern, int32_t count, int64_t frame,
                                 double buildMsMax)
{
    JsonWriter w;
    // A longest frame of 16.678 ms becomes 1667.8, rounds to 1668 and is written as 16.68.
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

namespace
{
// Seconds to the millisecond: enough to judge a round, and the text stays the same run to run.
double Millis(float seconds)
{
    // Widened to double first, so the scaling adds no float error: 12.3456 s becomes 12345.6,
    // rounds to 12346 and returns 12.346.
    return std::round(static_cast<double>(seconds) * 1000.0) / 1000.0;
}
} // namespace

void AnalyticsClient::GameFinished(int32_t level, const std::vector<RankingManager::RankData>& ranking,
                                   const RoundTally& round, float playerScore, float gameTime)
{
    JsonWriter w;
    w.BeginObject().Field("event", "game_finished").Field("level", level).Key("ranking").BeginArray();
    for (const RankingManager::RankData& e : ranking)
    {
        w.BeginObject().Field("id", e.id).Field("name", MowerName(e.id)).Field("score", e.score);
        // An id without a tally still gets its entry, with id, name and score but none of the
        // fields below.
        if (e.id >= 0 && e.id < RoundTally::MOWERS)
        {
            const MowerTally& t = round.Mower(e.id);
            w.Field("grass", t.grass)
                .Field("flowers", t.flowers)
                .Field("gems", t.gems)
                .Field("outside_s", Millis(t.outsideSeconds))
                .Field("idle_s", Millis(t.longestIdle))
                .Field("speed_max", Millis(t.topSpeed));
        }
        w.EndObject();
    }
    const GemTally& gems = round.Gems();
    // The ranking array has been open since before the loop and must close before the "stats" key
    // can follow in the outer object.
    w.EndArray()
        .Key("stats")
        .BeginObject()
        .Field("gems_popped", gems.popped)
        .Field("gems_taken", gems.taken)
        .Field("gems_lost", gems.lost)
        .Field("last_tenth_s", Millis(round.LastTenthSeconds()))
        .Field("goals_sensor", round.GoalsBySensor())
        .Field("goals_field", round.GoalsFromField())
        .EndObject()
        .Field("player_score", static_cast<int64_t>(playerScore))
        .Field("game_time", Millis(gameTime))
        .Field("progression", "complete")
        .EndObject();
    Analytics::Send(w);
}

} // namespace Pellora
