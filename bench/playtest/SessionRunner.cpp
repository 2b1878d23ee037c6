/*
 * Plays a session of the game in a child process and turns the event log it leaves into
 * RoundRecords. Run prepares a folder, starts the binary through the shell under `timeout`, blocks
 * until it ends, then hands the log text to ReadEvents. That parses line by line and has FromEvent
 * fill a record from each finished round. Nothing is shared between calls but the constructor's
 * settings; failures come back as text in the result's problem field.
 */
#include "bench/playtest/SessionRunner.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace Playtest
{

namespace
{

// A file that cannot be opened gives an empty string, so a session that died before writing its
// log yields no rounds.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The caller must have checked that "ranking" is an array: a const json object may not be indexed
// by an absent key.
RoundRecord FromEvent(const nlohmann::json& e, const std::string& scene, const std::string& pilot, int seed,
                      int pattern)
{
    RoundRecord r;
    r.scene = scene;
    r.pilot = pilot;
    r.seed = seed;
    r.level = e.value("level", 0);
    r.pattern = pattern;
    r.seconds = e.value("game_time", 0.0);
    const nlohmann::json& ranking = e["ranking"];
    // Id 0 is the player. The default of -1 makes an entry without an id count as a rival.
    r.playerWon = !ranking.empty() && ranking[0].value("id", -1) == 0;
    r.everyRivalScored = true;
    int rivals = 0;
    for (const nlohmann::json& entry : ranking)
    {
        const int score = entry.value("score", 0);
        const double outside = entry.value("outside_s", 0.0);
        const double speed = entry.value("speed_max", 0.0);
        // Runs before the player's `continue`, so the player counts too. On equal times the
        // higher-ranked entry keeps the name.
        if (const double idle = entry.value("idle_s", 0.0); idle > r.idleMax)
        {
            r.idleMax = idle;
            r.idleWho = entry.value("name", "");
        }
        if (entry.value("id", -1) == 0)
        {
            r.playerScore = score;
            r.playerTopSpeed = speed;
            r.playerOutside = outside;
            r.playerGrass = entry.value("grass", 0);
            r.playerFlowers = entry.value("flowers", 0);
            continue;
        }
        ++rivals;
        r.bestRivalScore = std::max(r.bestRivalScore, score);
        r.rivalTopSpeed = std::max(r.rivalTopSpeed, speed);
        r.everyRivalScored = r.everyRivalScored && score > 0;
        r.rivalOutsideMax = std::max(r.rivalOutsideMax, outside);
        r.rivalGrass += entry.value("grass", 0);
        r.rivalFlowers += entry.value("flowers", 0);
    }
    // Needs exactly three rivals: two that both scored still give false, as does an empty ranking,
    // which leaves the flag true until here.
    r.everyRivalScored = r.everyRivalScored && rivals == 3;
    const nlohmann::json stats = e.value("stats", nlohmann::json::object());
    r.gemsPopped = stats.value("gems_popped", 0);
    r.gemsTaken = stats.value("gems_taken", 0);
    r.gemsLost = stats.value("gems_lost", 0);
    r.lastTenthSeconds = stats.value("last_tenth_s", 0.0);
    r.goalsBySensor = stats.value("goals_sensor", 0);
    r.goalsFromField = stats.value("goals_field", 0);
    return r;
}

} // namespace

SessionRunner::SessionRunner(std::string binary, std::string scratch, int timeoutSeconds)
    : m_binary(std::move(binary)), m_scratch(std::move(scratch)), m_timeoutSeconds(timeoutSeconds)
{
}

std::vector<RoundRecord> SessionRunner::ReadEvents(const std::string& scene, const std::string& pilot,
                                                   int seed, const std::string& text)
{
    std::vector<RoundRecord> rounds;
    std::istringstream in(text);
    // Carried from line to line: a round gets the pattern of the latest field_ready above it, or 0
    // if there was none.
    int pattern = 0;
    for (std::string line; std::getline(in, line);)
    {
        // With exceptions off, a line cut short by a killed game comes back discarded and is
        // skipped.
        nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
        if (e.is_discarded() || !e.is_object())
            continue;
        const std::string event = e.value("event", "");
        if (event == "field_ready")
            pattern = e.value("pattern", 0);
        else if (event == "game_finished" && e.contains("ranking") && e["ranking"].is_array())
            rounds.push_back(FromEvent(e, scene, pilot, seed, pattern));
    }
    return rounds;
}

SessionRunner::Result SessionRunner::Run(const std::string& scene, const std::string& pilot, int seed,
                                         int games) const
{
    Result result;
    result.scene = scene;
    result.pilot = pilot;
    result.seed = seed;
    const std::filesystem::path dir =
        std::filesystem::path(m_scratch) / (scene + "-" + pilot + "-" + std::to_string(seed));
    // Leftovers of an earlier run with the same scene, pilot and seed must go, or its events could
    // be read as this session's.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path events = dir / "events.jsonl";
    const std::filesystem::path output = dir / "output.txt";
    // Scene names and paths are ours, not outside input; quoted all the same.
    const std::string command = "timeout " + std::to_string(m_timeoutSeconds) + " '" + m_binary +
                                "' --headless --scene '" + scene + "' --pilot '" + pilot + "' --games " +
                                std::to_string(games) + " --seed " + std::to_string(seed) + " --data-dir '" +
                                dir.string() + "' --events '" + events.string() + "' > '" + output.string() +
                                "' 2>&1";
    const int status = std::system(command.c_str());
    // -1 means there is no exit status, because the shell could not be started or was ended by a
    // signal.
    result.exitCode = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Read whatever the exit code, so rounds logged before a failure are kept, and before the
    // folder is removed below.
    result.rounds = ReadEvents(scene, pilot, seed, ReadFile(events));
    // `timeout` exits with 124 when the limit is hit, so this goes before the general non-zero
    // case.
    if (result.exitCode == 124)
        result.problem = "did not finish within " + std::to_string(m_timeoutSeconds) + " s of wall time";
    else if (result.exitCode != 0)
        result.problem = "exit code " + std::to_string(result.exitCode);
    else if (static_cast<int>(result.rounds.size()) != games)
        result.problem = std::to_string(result.rounds.size()) + " of " + std::to_string(games) + " rounds";
    // Only a whole session loses its folder; otherwise the log named in the problem has to stay on
    // disk.
    if (result.problem.empty())
        std::filesystem::remove_all(dir);
    else
        result.problem += " (log in " + output.string() + ")";
    return result;
}

} // namespace Playtest
