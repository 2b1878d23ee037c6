// [SECTION] Figures per scene and pattern
// [SECTION] The goals
// [SECTION] Output: table, JSON line, goal lines
#include "bench/playtest/Report.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace Playtest
{

namespace
{

// Sorts its own copy, so the caller's order stays. An even count averages the middle two: 1, 2, 4,
// 9 gives 3. No values give 0.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

/// Player / best rival; a round in which no rival scored counts as the player's score over one.
double Ratio(const RoundRecord& r)
{
    // The cast keeps the fraction, 150 against 100 being 1.5, and the floor of 1 prevents a
    // division by zero: 120 against 0 is 120.
    return static_cast<double>(r.playerScore) / std::max(1, r.bestRivalScore);
}

std::string Fixed(double v, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// Rounds the number itself, for JSON, where Fixed makes text: 0.66666 at 4 decimals becomes 6667 /
// 10000 = 0.6667.
double Round(double v, int decimals)
{
    const double f = std::pow(10.0, decimals);
    return std::round(v * f) / f;
}

} // namespace

// ---------------------------------------------------------------------------
// [SECTION] Figures per scene and pattern
// ---------------------------------------------------------------------------

Report::Report(std::vector<SessionRunner::Result> sessions) : m_sessions(std::move(sessions))
{
    // Scenes in the order they were asked for, patterns in rising order.
    std::vector<std::string> scenes;
    for (const SessionRunner::Result& s : m_sessions)
        if (std::find(scenes.begin(), scenes.end(), s.scene) == scenes.end())
            scenes.push_back(s.scene);
    for (const std::string& scene : scenes)
    {
        // The map sorts by pattern number, so 10 comes after 9, which it would not as text. The
        // pointers lead into m_sessions, which must not change while they are in use.
        std::map<int, std::vector<const RoundRecord*>> byPattern;
        std::vector<const RoundRecord*> all;
        for (const SessionRunner::Result& s : m_sessions)
            if (s.scene == scene)
                for (const RoundRecord& r : s.rounds)
                {
                    byPattern[r.pattern].push_back(&r);
                    all.push_back(&r);
                }
        for (const auto& [pattern, rounds] : byPattern)
            m_rows.push_back(Summarise(scene, std::to_string(pattern), rounds));
        // Worked out from the rounds again, not from the pattern rows, since medians of parts
        // cannot be combined into the median of the whole. A scene without rounds still gets this
        // row, with a count of 0.
        m_rows.push_back(Summarise(scene, "all", all));
    }
    // Comes last because the win rate and ratio goals read the finished rows.
    Judge();
}

Report::Row Report::Summarise(const std::string& scene, const std::string& pattern,
                              const std::vector<const RoundRecord*>& rounds)
{
    Row row;
    row.scene = scene;
    row.pattern = pattern;
    row.rounds = static_cast<int>(rounds.size());
    // Without rounds the minimum and maximum below would dereference an end iterator and the win
    // rate would divide by zero.
    if (rounds.empty())
        return row;
    std::vector<double> lengths, ratios;
    int wins = 0, rivalGrass = 0, rivalFlowers = 0, playerGrass = 0, playerFlowers = 0;
    for (const RoundRecord* r : rounds)
    {
        lengths.push_back(r->seconds);
        ratios.push_back(Ratio(*r));
        wins += r->playerWon ? 1 : 0;
        row.gemsPopped += r->gemsPopped;
        row.gemsTaken += r->gemsTaken;
        row.gemsLost += r->gemsLost;
        // One figure for the worst mower, whether rival or player, in the worst round.
        row.outsideMax = std::max({row.outsideMax, r->rivalOutsideMax, r->playerOutside});
        row.idleMax = std::max(row.idleMax, r->idleMax);
        rivalGrass += r->rivalGrass;
        rivalFlowers += r->rivalFlowers;
        playerGrass += r->playerGrass;
        playerFlowers += r->playerFlowers;
        row.roundsWithSilentRival += r->everyRivalScored ? 0 : 1;
    }
    row.lengthMin = *std::min_element(lengths.begin(), lengths.end());
    row.lengthMax = *std::max_element(lengths.begin(), lengths.end());
    row.lengthMedian = Median(lengths);
    row.winRate = static_cast<double>(wins) / static_cast<double>(rounds.size());
    // The median of the ratios of single rounds, so one runaway round hardly moves it, unlike a
    // ratio of summed scores.
    row.medianRatio = Median(ratios);
    // Taken from the sums over all rounds, so a round with more grass weighs more: 6 flowers with
    // 240 grass give 2.5. No grass gives 0 instead of a division by zero.
    row.rivalFlowersPer100 = rivalGrass > 0 ? 100.0 * rivalFlowers / rivalGrass : 0.0;
    row.playerFlowersPer100 = playerGrass > 0 ? 100.0 * playerFlowers / playerGrass : 0.0;
    return row;
}

// ---------------------------------------------------------------------------
// [SECTION] The goals
// ---------------------------------------------------------------------------

void Report::Judge()
{
    // Gathers the problems of all sessions in one text, such as "Game seed 3: ...; GameBlade seed
    // 1: ...". It stays empty only if no session reported one, and that is what passes the first
    // goal.
    std::string broken;
    int rounds = 0, longRounds = 0, gemsPopped = 0, gemsTaken = 0, silent = 0;
    double longest = 0.0, outside = 0.0, idle = 0.0;
    for (const SessionRunner::Result& s : m_sessions)
    {
        if (!s.problem.empty())
            broken +=
                (broken.empty() ? "" : "; ") + s.scene + " seed " + std::to_string(s.seed) + ": " + s.problem;
        // Rounds of a session with a problem are counted as well, so the other goals judge
        // whatever was played.
        for (const RoundRecord& r : s.rounds)
        {
            ++rounds;
            longest = std::max(longest, r.seconds);
            // Strictly longer: a round of exactly the limit still passes.
            longRounds += r.seconds > m_goals.maxRoundSeconds ? 1 : 0;
            gemsPopped += r.gemsPopped;
            gemsTaken += r.gemsTaken;
            outside = std::max({outside, r.rivalOutsideMax, r.playerOutside});
            idle = std::max(idle, r.idleMax);
            silent += r.everyRivalScored ? 0 : 1;
        }
    }
    m_verdict.push_back({"every session exits 0 with all its rounds",
                         broken.empty() ? std::to_string(m_sessions.size()) + " sessions" : broken,
                         broken.empty()});
    // The check on rounds keeps a run in which nothing was played from passing with a longest
    // round of 0 s.
    m_verdict.push_back({"every round ends within " + Fixed(m_goals.maxRoundSeconds, 0) + " s",
                         "longest " + Fixed(longest, 1) + " s, " + std::to_string(longRounds) + " longer",
                         longRounds == 0 && rounds > 0});
    // If no gem popped, none could be missed, so the share counts as full. Otherwise 45 taken of
    // 50 popped is 0.9, shown as 90.0 %.
    const double share = gemsPopped > 0 ? static_cast<double>(gemsTaken) / gemsPopped : 1.0;
    m_verdict.push_back(
        {"gems taken are at least " + Fixed(100.0 * m_goals.minGemsTakenShare, 0) + " % of those popped",
         std::to_string(gemsTaken) + " of " + std::to_string(gemsPopped) + " (" + Fixed(100.0 * share, 1) +
             " %)",
         share >= m_goals.minGemsTakenShare});
    m_verdict.push_back(
        {"no mower outside the field for more than " + Fixed(m_goals.maxOutsideSeconds, 0) + " s",
         "longest " + Fixed(outside, 2) + " s", outside <= m_goals.maxOutsideSeconds});
    m_verdict.push_back({"no mower goes more than " + Fixed(m_goals.maxIdleSeconds, 0) + " s without a cut",
                         "longest " + Fixed(idle, 2) + " s", idle <= m_goals.maxIdleSeconds});
    // Counts rounds, not mowers: two rivals without a score in the same round add one.
    m_verdict.push_back(
        {"every computer mower scores in every round",
         std::to_string(silent) + " of " + std::to_string(rounds) + " rounds with one that did not",
         silent == 0});
    // These two goals exist only if the scene "Game" was played, and they use its total over all
    // patterns. Without it the verdict has six goals instead of eight.
    for (const Row& row : m_rows)
        if (row.scene == "Game" && row.pattern == "all")
        {
            // Both ends of the range pass. The shown percentages are rounded while the comparison
            // uses the full value, so a rate just outside can print as the limit and still fail.
            m_verdict.push_back({"Game: the player wins " + Fixed(100.0 * m_goals.minWinRate, 0) + "-" +
                                     Fixed(100.0 * m_goals.maxWinRate, 0) + " % of rounds",
                                 Fixed(100.0 * row.winRate, 1) + " % of " + std::to_string(row.rounds),
                                 row.winRate >= m_goals.minWinRate && row.winRate <= m_goals.maxWinRate});
            m_verdict.push_back(
                {"Game: median player / best rival score at most " + Fixed(m_goals.maxMedianRatio, 2),
                 Fixed(row.medianRatio, 3), row.medianRatio <= m_goals.maxMedianRatio});
        }
}

// One failed goal is enough to fail the run, and main turns this into the exit status.
bool Report::Passed() const
{
    return std::all_of(m_verdict.begin(), m_verdict.end(), [](const Goal& g) { return g.passed; });
}

// ---------------------------------------------------------------------------
// [SECTION] Output: table, JSON line, goal lines
// ---------------------------------------------------------------------------

std::string Report::Table() const
{
    // Heading, separator and each row must keep the same ten columns, or the Markdown table
    // breaks.
    std::string out = "| scene | pattern | rounds | length s (min / median / max) | player wins | "
                      "median player / best rival | gems popped / taken / lost | longest outside s | "
                      "longest without a cut s | flowers per 100 grass (rivals / player) |\n"
                      "|---|---|---|---|---|---|---|---|---|---|\n";
    for (const Row& r : m_rows)
    {
        // The total row of a scene is told by its pattern text "all" and gets its first two cells
        // in bold.
        const bool total = r.pattern == "all";
        const std::string b = total ? "**" : "";
        out += "| " + b + r.scene + b + " | " + b + r.pattern + b + " | " + std::to_string(r.rounds) + " | " +
               Fixed(r.lengthMin, 1) + " / " + Fixed(r.lengthMedian, 1) + " / " + Fixed(r.lengthMax, 1) +
               " | " + Fixed(100.0 * r.winRate, 0) + " % | " + Fixed(r.medianRatio, 2) + " | " +
               std::to_string(r.gemsPopped) + " / " + std::to_string(r.gemsTaken) + " / " +
               std::to_string(r.gemsLost) + " | " + Fixed(r.outsideMax, 2) + " | " + Fixed(r.idleMax, 1) +
               " | " + Fixed(r.rivalFlowersPer100, 1) + " / " + Fixed(r.playerFlowersPer100, 1) + " |\n";
    }
    return out;
}

// Both marks are five characters long, so the goal names line up beneath each other.
std::string Report::GoalLines() const
{
    std::string out;
    for (const Goal& g : m_verdict)
        out += std::string(g.passed ? "pass " : "FAIL ") + g.name + ": " + g.measured + "\n";
    return out;
}

std::string Report::JsonLine() const
{
    // Made an array explicitly, because a default json value is null and a report without rows
    // would print that instead of [].
    nlohmann::json rows = nlohmann::json::array();
    // Lengths and times are cut to 3 decimals, shares and ratios to 4: a win rate of 1/3 is
    // written as 0.3333. The goals were already judged on the unrounded values.
    for (const Row& r : m_rows)
        rows.push_back({{"scene", r.scene},
                        {"pattern", r.pattern},
                        {"rounds", r.rounds},
                        {"length_s",
                         {{"min", Round(r.lengthMin, 3)},
                          {"median", Round(r.lengthMedian, 3)},
                          {"max", Round(r.lengthMax, 3)}}},
                        {"win_rate", Round(r.winRate, 4)},
                        {"ratio_median", Round(r.medianRatio, 4)},
                        {"gems_popped", r.gemsPopped},
                        {"gems_taken", r.gemsTaken},
                        {"gems_lost", r.gemsLost},
                        {"outside_max_s", Round(r.outsideMax, 3)},
                        {"idle_max_s", Round(r.idleMax, 3)},
                        {"rival_flowers_per_100_grass", Round(r.rivalFlowersPer100, 2)},
                        {"player_flowers_per_100_grass", Round(r.playerFlowersPer100, 2)},
                        {"rounds_with_a_rival_without_score", r.roundsWithSilentRival}});
    nlohmann::json goals = nlohmann::json::array();
    for (const Goal& g : m_verdict)
        goals.push_back({{"goal", g.name}, {"measured", g.measured}, {"passed", g.passed}});
    // Each seed occurs once per scene in the sessions; the set reduces them to one sorted list.
    std::set<int> seeds;
    for (const SessionRunner::Result& s : m_sessions)
        seeds.insert(s.seed);
    nlohmann::json line = {
        {"playtest", {{"seeds", seeds}, {"rows", rows}, {"goals", goals}, {"passed", Passed()}}}};
    // dump without an indent writes no line breaks and escapes those inside strings, so the result
    // stays on one line even when a problem text has several.
    return line.dump();
}

} // namespace Playtest
