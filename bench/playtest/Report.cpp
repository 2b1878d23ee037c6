// [SECTION] Figures per scene, pilot and pattern or band
// [SECTION] The goals
// [SECTION] Output: tables, JSON line, goal lines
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

// Takes its own copy, so sorting leaves the caller's order alone. An even count gives the mean of
// the middle two: 1, 3, 10, 20 gives 6.5. No values give 0.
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
    return static_cast<double>(r.playerScore) / std::max(1, r.bestRivalScore);
}

// Text for the tables and goal lines, always with the given number of decimals. snprintf cuts off
// whatever would not fit the buffer.
std::string Fixed(double v, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// Unlike Fixed this stays a number, for the JSON: 1.23456 with 3 decimals becomes 1234.56, then
// 1235, then 1.235.
double Round(double v, int decimals)
{
    const double f = std::pow(10.0, decimals);
    return std::round(v * f) / f;
}

// Takes a share from 0 to 1, not a percentage: 0.15 gives "15 %".
std::string Percent(double share)
{
    return Fixed(100.0 * share, 0) + " %";
}

/// Where the player's speed is a mower's (the blade is thrown, not driven).
bool DrivesAtASpeed(const std::string& scene)
{
    return scene != "GameBlade";
}

} // namespace

// The integer division drops the remainder: level 17 gives 17 / 5 = 3, then 15, so "15-19". Judge
// looks its rows up by this exact text, so a change of band width or format has to be made there
// as well.
std::string Report::BandOf(int level)
{
    const int first = level / 5 * 5;
    return std::to_string(first) + "-" + std::to_string(first + 4);
}

// ---------------------------------------------------------------------------
// [SECTION] Figures per scene, pilot and pattern or band
// ---------------------------------------------------------------------------

Report::Report(std::vector<SessionRunner::Result> sessions) : m_sessions(std::move(sessions))
{
    // Scenes and pilots in the order they were asked for, patterns and bands in rising order.
    std::vector<std::pair<std::string, std::string>> plays;
    // A linear search through a vector keeps the order of first appearance; a set or map would
    // sort the scenes by name.
    for (const SessionRunner::Result& s : m_sessions)
        if (std::find(plays.begin(), plays.end(), std::make_pair(s.scene, s.pilot)) == plays.end())
            plays.emplace_back(s.scene, s.pilot);
    for (const auto& [scene, pilot] : plays)
    {
        // The maps use numbers as keys, so pattern 10 comes after pattern 2, which text keys would
        // reverse. They hold pointers into m_sessions, which stay valid because the sessions are
        // not changed while the rows are made.
        std::map<int, std::vector<const RoundRecord*>> byPattern;
        std::map<int, std::vector<const RoundRecord*>> byBand;
        std::vector<const RoundRecord*> all;
        for (const SessionRunner::Result& s : m_sessions)
            if (s.scene == scene && s.pilot == pilot)
                for (const RoundRecord& r : s.rounds)
                {
                    byPattern[r.pattern].push_back(&r);
                    // The key is the band's index, not its first level; the loop below multiplies
                    // it by 5 again. Level 17 is stored under 3 and labelled from 15.
                    byBand[r.level / 5].push_back(&r);
                    all.push_back(&r);
                }
        for (const auto& [pattern, rounds] : byPattern)
            m_patterns.push_back(Summarise(scene, pilot, std::to_string(pattern), rounds));
        // Added after the patterns so that it closes their table, and added even when no round was
        // played; its figures are then all zero. Bands without rounds get no row.
        m_patterns.push_back(Summarise(scene, pilot, "all", all));
        for (const auto& [band, rounds] : byBand)
            m_bands.push_back(Summarise(scene, pilot, BandOf(band * 5), rounds));
    }
    // Has to come last, since the goals are judged on the finished pattern and band rows as well
    // as on the sessions.
    Judge();
}

// Folds one group of rounds into a row in a single pass: counts are added up, worst times and top
// speeds keep their maximum, and lengths, ratios and last tenths are collected, because a median
// needs all values at once.
Report::Row Report::Summarise(const std::string& scene, const std::string& pilot, const std::string& group,
                              const std::vector<const RoundRecord*>& rounds)
{
    Row row;
    row.scene = scene;
    row.pilot = pilot;
    row.group = group;
    row.rounds = static_cast<int>(rounds.size());
    // Without this return the minimum and maximum below would be read from empty vectors and the
    // win rate divided by zero.
    if (rounds.empty())
        return row;
    std::vector<double> lengths, ratios, lastTenths;
    int wins = 0, rivalGrass = 0, rivalFlowers = 0, playerGrass = 0, playerFlowers = 0;
    for (const RoundRecord* r : rounds)
    {
        lengths.push_back(r->seconds);
        ratios.push_back(Ratio(*r));
        lastTenths.push_back(r->lastTenthSeconds);
        wins += r->playerWon ? 1 : 0;
        row.gemsPopped += r->gemsPopped;
        row.gemsTaken += r->gemsTaken;
        row.gemsLost += r->gemsLost;
        // One figure for all mowers: the larger of the rivals' worst and the player's own time
        // outside.
        row.outsideMax = std::max({row.outsideMax, r->rivalOutsideMax, r->playerOutside});
        row.idleMax = std::max(row.idleMax, r->idleMax);
        row.playerTopSpeed = std::max(row.playerTopSpeed, r->playerTopSpeed);
        row.rivalTopSpeed = std::max(row.rivalTopSpeed, r->rivalTopSpeed);
        row.goalsBySensor += r->goalsBySensor;
        row.goalsFromField += r->goalsFromField;
        // Grass and flowers are added up over the group before dividing, so a round with more
        // grass weighs more. 5 flowers in 100 grass and 30 in 200 give 35 / 300, or 11.7 per 100,
        // where the mean of the two rates would be 10.
        rivalGrass += r->rivalGrass;
        rivalFlowers += r->rivalFlowers;
        playerGrass += r->playerGrass;
        playerFlowers += r->playerFlowers;
        // Counts rounds, not rivals: a round in which two rivals stay without a score adds one.
        row.roundsWithSilentRival += r->everyRivalScored ? 0 : 1;
    }
    row.lengthMin = *std::min_element(lengths.begin(), lengths.end());
    row.lengthMax = *std::max_element(lengths.begin(), lengths.end());
    row.lengthMedian = Median(lengths);
    row.lastTenthMedian = Median(lastTenths);
    row.lastTenthMax = *std::max_element(lastTenths.begin(), lastTenths.end());
    row.winRate = static_cast<double>(wins) / static_cast<double>(rounds.size());
    row.medianRatio = Median(ratios);
    // A group in which no grass was cut reads 0 instead of dividing by zero.
    row.rivalFlowersPer100 = rivalGrass > 0 ? 100.0 * rivalFlowers / rivalGrass : 0.0;
    row.playerFlowersPer100 = playerGrass > 0 ? 100.0 * playerFlowers / playerGrass : 0.0;
    return row;
}

// Returns null when that combination was not played, which callers take as "nothing to judge". The
// pointer leads into `rows` and is good only while that vector does not change.
const Report::Row* Report::Find(const std::vector<Row>& rows, const std::string& scene,
                                const std::string& pilot, const std::string& group) const
{
    for (const Row& row : rows)
        if (row.scene == scene && row.pilot == pilot && row.group == group)
            return &row;
    return nullptr;
}

// ---------------------------------------------------------------------------
// [SECTION] The goals
// ---------------------------------------------------------------------------

void Report::Judge()
{
    // The first goals look at the sessions directly, over all scenes and pilots together; the
    // later ones use the summary rows. Each goal is stored with its measured figure as text, so a
    // failed one shows by how much.
    std::string broken;
    int rounds = 0, longRounds = 0, gemsPopped = 0, gemsTaken = 0, silent = 0;
    double longest = 0.0, outside = 0.0, idle = 0.0;
    std::string idleWhere;
    for (const SessionRunner::Result& s : m_sessions)
    {
        // Every problem is listed with its scene, pilot and seed, which is what it takes to play
        // that session again.
        if (!s.problem.empty())
            broken += (broken.empty() ? "" : "; ") + s.scene + ", " + s.pilot + " pilot, seed " +
                      std::to_string(s.seed) + ": " + s.problem;
        for (const RoundRecord& r : s.rounds)
        {
            ++rounds;
            longest = std::max(longest, r.seconds);
            // Strictly longer: a round of exactly maxRoundSeconds still passes. The longest round
            // is kept only for the text, the count decides.
            longRounds += r.seconds > m_goals.maxRoundSeconds ? 1 : 0;
            gemsPopped += r.gemsPopped;
            gemsTaken += r.gemsTaken;
            outside = std::max({outside, r.rivalOutsideMax, r.playerOutside});
            // With equal times the first round found stays named, because only a longer one
            // replaces it. The place is noted with the time so that the goal line says which
            // mower, seed and level to look at.
            if (r.idleMax > idle)
            {
                idle = r.idleMax;
                idleWhere = r.idleWho + " in " + r.scene + ", " + r.pilot + " pilot, seed " +
                            std::to_string(r.seed) + ", level " + std::to_string(r.level);
            }
            silent += r.everyRivalScored ? 0 : 1;
        }
    }
    m_verdict.push_back({"every session exits 0 with all its rounds",
                         broken.empty() ? std::to_string(m_sessions.size()) + " sessions" : broken,
                         broken.empty()});
    // Also asks for at least one round, since no round is too long when none was played.
    m_verdict.push_back({"every round ends within " + Fixed(m_goals.maxRoundSeconds, 0) + " s",
                         "longest " + Fixed(longest, 1) + " s, " + std::to_string(longRounds) + " longer",
                         longRounds == 0 && rounds > 0});
    // With no gems popped there is nothing to miss, so the share counts as 1 and the goal passes
    // instead of dividing by zero.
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
                         "longest " + Fixed(idle, 2) + " s (" + idleWhere + ")",
                         idle <= m_goals.maxIdleSeconds});
    m_verdict.push_back(
        {"every computer mower scores in every round",
         std::to_string(silent) + " of " + std::to_string(rounds) + " rounds with one that did not",
         silent == 0});

    // A person's race, in the game as shipped.
    auto winsIn = [&](const std::string& band, double low, double high)
    {
        // Without a row for this band no goal is added, so a run that leaves out the scene, the
        // pilot or the levels is not failed for it. The default run has 5 levels x 5 seeds = 25
        // rounds in a band.
        const Row* row = Find(m_bands, "Game", "person", band);
        if (!row)
            return;
        // Both ends count as met. At levels 0-4, 14 wins of 25 are 56 % and pass, 13 are 52 % and
        // fail; 18 are 72 % and pass, 19 are 76 % and fail, as too many wins miss the goal too.
        m_verdict.push_back({"Game, person pilot: the player wins " + Fixed(100.0 * low, 0) + "-" +
                                 Fixed(100.0 * high, 0) + " % of rounds at levels " + band,
                             Fixed(100.0 * row->winRate, 1) + " % of " + std::to_string(row->rounds),
                             row->winRate >= low && row->winRate <= high});
    };
    winsIn("0-4", m_goals.minWinRateFirstLevels, m_goals.maxWinRateFirstLevels);
    winsIn("15-19", m_goals.minWinRateLateLevels, m_goals.maxWinRateLateLevels);
    // The "all" row spans every level played, so these two goals depend on --games, unlike the win
    // rates, which are tied to their bands.
    if (const Row* row = Find(m_patterns, "Game", "person", "all"))
    {
        m_verdict.push_back({"Game, person pilot: median player / best rival score at most " +
                                 Fixed(m_goals.maxMedianRatio, 2),
                             Fixed(row->medianRatio, 3), row->medianRatio <= m_goals.maxMedianRatio});
        // One goal with two limits: the median holds down the usual round and the maximum a single
        // slow one. Either one over its limit fails it.
        m_verdict.push_back(
            {"Game, person pilot: the last tenth of the grass takes at most " +
                 Fixed(m_goals.maxMedianLastTenth, 0) + " s at the median, " +
                 Fixed(m_goals.maxLastTenth, 0) + " s at the longest",
             "median " + Fixed(row->lastTenthMedian, 1) + " s, longest " + Fixed(row->lastTenthMax, 1) + " s",
             row->lastTenthMedian <= m_goals.maxMedianLastTenth &&
                 row->lastTenthMax <= m_goals.maxLastTenth});
    }

    // All mowers drive at the player's speed at most: judged where the player drives.
    std::string faster;
    double worst = 0.0;
    // Compared band by band, so a fast rival at one level is not hidden by a faster player at
    // another. A band in which the player's top speed is 0 is skipped, as there is nothing to
    // divide by.
    for (const Row& band : m_bands)
        if (DrivesAtASpeed(band.scene) && band.playerTopSpeed > 0.0)
        {
            const double over = band.rivalTopSpeed / band.playerTopSpeed;
            worst = std::max(worst, over);
            // With the tolerance of 0.005 and a player's top speed of 4.00, a rival may read up to
            // 4.02; 4.03 is a ratio of 1.0075 and is listed.
            if (over > 1.0 + m_goals.speedTolerance)
                faster += (faster.empty() ? "" : "; ") + band.scene + ", " + band.pilot + " pilot, levels " +
                          band.group + ": " + Fixed(band.rivalTopSpeed, 2) + " against " +
                          Fixed(band.playerTopSpeed, 2);
        }
    // This goal is added in every run. When no band could be judged, the text reads 0.0 % and the
    // goal passes.
    m_verdict.push_back(
        {"no computer mower drives faster than the player in any level band (top speeds over "
         "half-second windows)",
         faster.empty() ? "fastest rival at " + Fixed(100.0 * worst, 1) + " % of the player's" : faster,
         faster.empty()});
}

// One failed goal is enough to fail the playtest, and main turns this into the exit status. The
// list is never empty, because Judge adds several goals without a condition.
bool Report::Passed() const
{
    return std::all_of(m_verdict.begin(), m_verdict.end(), [](const Goal& g) { return g.passed; });
}

// ---------------------------------------------------------------------------
// [SECTION] Output: tables, JSON line, goal lines
// ---------------------------------------------------------------------------

std::string Report::Table() const
{
    std::string out;
    std::string heading;
    for (const Row& r : m_patterns)
    {
        // A new heading starts when scene or pilot changes. This relies on the constructor storing
        // all rows of a scene and pilot next to each other; scattered rows would repeat the
        // heading.
        if (const std::string now = r.scene + ", " + r.pilot + " pilot"; now != heading)
        {
            heading = now;
            out += (out.empty() ? "" : "\n") + std::string("### ") + heading + "\n\n" +
                   "| pattern | rounds | length s (min / median / max) | player wins | median player / best "
                   "rival | gems popped / taken / lost | longest outside s | longest without a cut s | last "
                   "tenth s (median / max) | flowers per 100 grass (rivals / player) |\n"
                   "|---|---|---|---|---|---|---|---|---|---|\n";
        }
        const std::string b = r.group == "all" ? "**" : "";
        // The cells have to follow the order of the heading text above, since nothing else ties a
        // figure to its column.
        out += "| " + b + r.group + b + " | " + std::to_string(r.rounds) + " | " + Fixed(r.lengthMin, 1) +
               " / " + Fixed(r.lengthMedian, 1) + " / " + Fixed(r.lengthMax, 1) + " | " + Percent(r.winRate) +
               " | " + Fixed(r.medianRatio, 2) + " | " + std::to_string(r.gemsPopped) + " / " +
               std::to_string(r.gemsTaken) + " / " + std::to_string(r.gemsLost) + " | " +
               Fixed(r.outsideMax, 2) + " | " + Fixed(r.idleMax, 1) + " | " + Fixed(r.lastTenthMedian, 1) +
               " / " + Fixed(r.lastTenthMax, 1) + " | " + Fixed(r.rivalFlowersPer100, 1) + " / " +
               Fixed(r.playerFlowersPer100, 1) + " |\n";
    }
    // The leading newline ends the last pattern table; without a blank line Markdown would not
    // keep the two apart.
    out += "\n### By level band\n\n"
           "| scene | pilot | levels | rounds | player wins | median player / best rival | last tenth s "
           "(median / max) | top speed, player / fastest rival (units/s) | rivals' grass goals: search "
           "sphere / field grid |\n"
           "|---|---|---|---|---|---|---|---|---|\n";
    for (const Row& r : m_bands)
    {
        // Grass goals of the rivals from both sources, the base for the two shares in the last
        // column: 3 by sensor and 1 from the field give "75 % / 25 %". With none at all both read
        // 0 %, which is why the second share is not simply one minus the first.
        const int goals = r.goalsBySensor + r.goalsFromField;
        const double sphere = goals > 0 ? static_cast<double>(r.goalsBySensor) / goals : 0.0;
        out += "| " + r.scene + " | " + r.pilot + " | " + r.group + " | " + std::to_string(r.rounds) + " | " +
               Percent(r.winRate) + " | " + Fixed(r.medianRatio, 2) + " | " + Fixed(r.lastTenthMedian, 1) +
               " / " + Fixed(r.lastTenthMax, 1) + " | " + Fixed(r.playerTopSpeed, 2) + " / " +
               Fixed(r.rivalTopSpeed, 2) + " | " + Percent(sphere) + " / " +
               Percent(goals > 0 ? 1.0 - sphere : 0.0) + " |\n";
    }
    return out;
}

// Both marks are five characters wide with their space, so the goal names line up. The order is
// the one in which Judge added them.
std::string Report::GoalLines() const
{
    std::string out;
    for (const Goal& g : m_verdict)
        out += std::string(g.passed ? "pass " : "FAIL ") + g.name + ": " + g.measured + "\n";
    return out;
}

std::string Report::JsonLine() const
{
    // Shared by patterns and bands, so both lists have the same keys. Unlike the tables it carries
    // every figure of a row, including the rounds with a rival that did not score.
    auto json = [](const Row& r)
    {
        // The library turns a braced list into an object when each entry is a pair that starts
        // with a string, so the nested min, median and max become an object too.
        return nlohmann::json{
            {"scene", r.scene},
            {"pilot", r.pilot},
            {"group", r.group},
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
            {"last_tenth_s", {{"median", Round(r.lastTenthMedian, 3)}, {"max", Round(r.lastTenthMax, 3)}}},
            {"top_speed", {{"player", Round(r.playerTopSpeed, 3)}, {"rivals", Round(r.rivalTopSpeed, 3)}}},
            {"rival_goals", {{"sphere", r.goalsBySensor}, {"grid", r.goalsFromField}}},
            {"rival_flowers_per_100_grass", Round(r.rivalFlowersPer100, 2)},
            {"player_flowers_per_100_grass", Round(r.playerFlowersPer100, 2)},
            {"rounds_with_a_rival_without_score", r.roundsWithSilentRival}};
    };
    // Made as an array from the start, because a default json value is null and an empty list
    // would then be printed as null instead of [].
    nlohmann::json patterns = nlohmann::json::array();
    for (const Row& r : m_patterns)
        patterns.push_back(json(r));
    nlohmann::json bands = nlohmann::json::array();
    for (const Row& r : m_bands)
        bands.push_back(json(r));
    nlohmann::json goals = nlohmann::json::array();
    for (const Goal& g : m_verdict)
        goals.push_back({{"goal", g.name}, {"measured", g.measured}, {"passed", g.passed}});
    // A seed comes back for each scene and pilot; the set lists it once, in rising order.
    std::set<int> seeds;
    for (const SessionRunner::Result& s : m_sessions)
        seeds.insert(s.seed);
    nlohmann::json line = {{"playtest",
                            {{"seeds", seeds},
                             {"patterns", patterns},
                             {"bands", bands},
                             {"goals", goals},
                             {"passed", Passed()}}}};
    // dump without an indent puts everything on one line and escapes line breaks inside texts, so
    // a reader can take the last line of stdout as the whole record.
    return line.dump();
}

} // namespace Playtest
