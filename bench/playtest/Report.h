#pragma once
#include "bench/playtest/RoundRecord.h"
#include "bench/playtest/SessionRunner.h"

#include <string>
#include <vector>

namespace Playtest
{

/// The playtest's verdict: per scene and level pattern (and per scene over all
/// patterns) the rounds, their length, the player's wins, the score ratio to
/// the best rival, the gems, the worst times outside the field and without a
/// cut, and the flowers cut; then the goals a round must meet, each passed or not.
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
        /// For the scene "Game" only: the player's win rate and the median player / best rival ratio.
        double minWinRate = 0.5;
        double maxWinRate = 0.8;
        double maxMedianRatio = 1.3;
    };

    explicit Report(std::vector<SessionRunner::Result> sessions);

    /// The table, readable as text and as Markdown.
    std::string Table() const;
    /// One line of JSON with the same figures and the goals.
    std::string JsonLine() const;
    /// The goals one by one: "pass" or "FAIL", what was measured.
    std::string GoalLines() const;
    /// Whether every goal is met.
    bool Passed() const;

private:
    struct Row
    {
        std::string scene;
        std::string pattern; ///< a number, or "all"
        int rounds = 0;
        double lengthMin = 0.0, lengthMedian = 0.0, lengthMax = 0.0;
        double winRate = 0.0;
        double medianRatio = 0.0;
        int gemsPopped = 0, gemsTaken = 0, gemsLost = 0;
        double outsideMax = 0.0;
        double idleMax = 0.0;
        double rivalFlowersPer100 = 0.0;
        double playerFlowersPer100 = 0.0;
        int roundsWithSilentRival = 0;
    };
    struct Goal
    {
        std::string name;
        std::string measured;
        bool passed = false;
    };

    static Row Summarise(const std::string& scene, const std::string& pattern,
                         const std::vector<const RoundRecord*>& rounds);
    void Judge();

    std::vector<SessionRunner::Result> m_sessions;
    Goals m_goals;
    std::vector<Row> m_rows;
    std::vector<Goal> m_verdict;
};

} // namespace Playtest
