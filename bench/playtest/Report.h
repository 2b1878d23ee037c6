#pragma once
#include "bench/playtest/RoundRecord.h"
#include "bench/playtest/SessionRunner.h"

#include <string>
#include <vector>

namespace Playtest
{

/// The playtest's verdict. Per scene, pilot and level pattern (and per scene
/// and pilot over all patterns): the rounds, their length, the player's wins,
/// the score ratio to the best rival, the gems, the worst times outside the
/// field and without a cut, the last tenth of the grass and the flowers cut.
/// Per scene, pilot and band of five levels: the wins, the last tenth, the top
/// speeds of the player and the rivals, and how the rivals chose their grass
/// goals. Then the goals a round must meet, each passed or not.
class Report
{
public:
    /// The goals, as the figures they are judged by.
    struct Goals
    {
        double maxRoundSeconds = 120.0;
        double minGemsTakenShare = 0.5;
        double maxOutsideSeconds = 1.0;
        double maxIdleSeconds = 15.0;
        /// For the scene "Game" with the person pilot: the player's win rate at levels 0-4 and 15-19,
        /// the median player / best rival ratio, and the last tenth of the grass.
        double minWinRateFirstLevels = 0.55;
        double maxWinRateFirstLevels = 0.75;
        double minWinRateLateLevels = 0.35;
        double maxWinRateLateLevels = 0.60;
        double maxMedianRatio = 1.3;
        double maxMedianLastTenth = 8.0;
        double maxLastTenth = 20.0;
        /// How much faster than the player's top speed a rival's may read (half-second windows of
        /// physics steps: both are measured alike, so only rounding stands between them).
        double speedTolerance = 0.005;
    };

    explicit Report(std::vector<SessionRunner::Result> sessions);

    /// The tables, readable as text and as Markdown.
    std::string Table() const;
    /// One line of JSON with the same figures and the goals.
    std::string JsonLine() const;
    /// The goals one by one: "pass" or "FAIL", what was measured.
    std::string GoalLines() const;
    /// Whether every goal is met.
    bool Passed() const;

    /// The band of five levels that `level` falls in ("0-4", "5-9", ...).
    static std::string BandOf(int level);

private:
    struct Row
    {
        std::string scene;
        std::string pilot;
        std::string group; ///< a pattern number or a level band, or "all"
        int rounds = 0;
        double lengthMin = 0.0, lengthMedian = 0.0, lengthMax = 0.0;
        double winRate = 0.0;
        double medianRatio = 0.0;
        int gemsPopped = 0, gemsTaken = 0, gemsLost = 0;
        double outsideMax = 0.0;
        double idleMax = 0.0;
        double lastTenthMedian = 0.0, lastTenthMax = 0.0;
        double rivalFlowersPer100 = 0.0;
        double playerFlowersPer100 = 0.0;
        double playerTopSpeed = 0.0, rivalTopSpeed = 0.0;
        int goalsBySensor = 0, goalsFromField = 0;
        int roundsWithSilentRival = 0;
    };
    struct Goal
    {
        std::string name;
        std::string measured;
        bool passed = false;
    };

    static Row Summarise(const std::string& scene, const std::string& pilot, const std::string& group,
                         const std::vector<const RoundRecord*>& rounds);
    const Row* Find(const std::vector<Row>& rows, const std::string& scene, const std::string& pilot,
                    const std::string& group) const;
    void Judge();

    std::vector<SessionRunner::Result> m_sessions;
    Goals m_goals;
    std::vector<Row> m_patterns; ///< by scene, pilot and pattern, each scene and pilot closed by "all"
    std::vector<Row> m_bands;    ///< by scene, pilot and band of levels
    std::vector<Goal> m_verdict;
};

} // namespace Playtest
