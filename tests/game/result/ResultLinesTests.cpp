// The words under the ranking: why a round was lost, and the player's total in its parts.
#include "game/result/ResultLines.h"

#include <gtest/gtest.h>

#include <array>

using Pellora::MowerScore;
using Pellora::MowerTally;
using Pellora::ResultLines;
using RankData = Pellora::RankingManager::RankData;
using Kind = ResultLines::Loss::Kind;

namespace
{

// Checks how a lost round is explained and worded, calling ResultLines directly with made-up
// scores. Each row of a table of lost rounds has its totals sorted by RankOf, then goes to WhyLost
// with the raw scores and the tile and gem counts, and the kind, gap and count that come back are
// compared. The second test covers results with no loss to explain and the exact text of the
// lines.
struct LossCase
{
    const char* what;
    std::array<MowerScore, 4> scores; // {grass, other} by mower number
    std::array<int, 4> tiles;
    std::array<int, 4> gems;
    Kind kind;
    int shortBy;
    // For Gems the winner's own gem count, for Tiles its lead in tiles over the player, for Points
    // 0.
    int count;
};

std::vector<RankData> RankOf(const std::array<MowerScore, 4>& scores)
{
    std::vector<RankData> ranking;
    for (int i = 0; i < 4; ++i)
        ranking.emplace_back(i, scores[static_cast<size_t>(i)].Total());
    // The sort must be stable: mowers go in by number, so on equal totals the player, number 0,
    // stays ahead of the rivals.
    std::stable_sort(ranking.begin(), ranking.end(),
                     [](const RankData& a, const RankData& b) { return a.score > b.score; });
    return ranking;
}

} // namespace

TEST(ResultLines, ALostRoundIsExplainedByTheWinnersGemsItsTilesOrItsPointsAlone)
{
    // In the first row the totals are 170 and 227, a gap of 57, and the winner's 90 - 20 = 70 gem
    // points cover it. In the second the gap is 20 but gems favour the player, so the lead of 140
    // - 100 = 40 tiles is named.
    const LossCase cases[] = {
        {"the winner's gem points close the gap",
         {{{150, 20}, {137, 90}, {60, 0}, {40, 10}}},
         {150, 137, 60, 40},
         {2, 9, 0, 1},
         Kind::Gems,
         57,
         9},
        {"gems help, but the winner out-mowed the player",
         {{{100, 30}, {140, 10}, {0, 0}, {0, 0}}},
         {100, 140, 0, 0},
         {3, 1, 0, 0},
         Kind::Tiles,
         20,
         40},
        {"the second rival, not the first listed, won",
         {{{100, 0}, {50, 0}, {60, 0}, {103, 0}}},
         {100, 50, 60, 103},
         {0, 0, 0, 0},
         Kind::Tiles,
         3,
         3},
        {"no gems and no more tiles: the points alone",
         {{{100, 0}, {104, 0}, {0, 0}, {0, 0}}},
         {100, 98, 0, 0},
         {0, 0, 0, 0},
         Kind::Points,
         4,
         0},
    };
    for (const LossCase& c : cases)
    {
        std::array<MowerTally, 4> tallies;
        for (size_t i = 0; i < 4; ++i)
        {
            // Tiles are counted apart from grass points: the last row has 104 points from 98
            // tiles, so no tile lead can be claimed.
            tallies[i].grass = c.tiles[i];
            tallies[i].gems = c.gems[i];
        }
        const auto loss = ResultLines::WhyLost(RankOf(c.scores), c.scores, tallies);
        ASSERT_TRUE(loss.has_value()) << c.what;
        EXPECT_EQ(loss->kind, c.kind) << c.what;
        EXPECT_EQ(loss->shortBy, c.shortBy) << c.what;
        EXPECT_EQ(loss->count, c.count) << c.what;
    }
}

TEST(ResultLines, AWinOrATieOnTopNeedsNoExcuseAndTheLinesReadAsPlayersSayThem)
{
    const std::array<MowerScore, 4> tie{{{80, 20}, {100, 0}, {10, 0}, {0, 0}}};
    EXPECT_FALSE(ResultLines::WhyLost(RankOf(tie), tie, std::array<MowerTally, 4>{}).has_value())
        << "ties go to the player";
    // An empty ranking has no winner to compare with, so it gives no loss either.
    EXPECT_FALSE(ResultLines::WhyLost({}, tie, {}).has_value());

    // Without a text table (a test has none loaded) the built-in English lines.
    ResultLines::Loss gems{Kind::Gems, 17, 2, 9};
    EXPECT_EQ(ResultLines::LossLine(gems), "Short by 17: PL2 took 9 gems");
    ResultLines::Loss tiles{Kind::Tiles, 3, 1, 12};
    EXPECT_EQ(ResultLines::LossLine(tiles), "Short by 3: PL1 mowed 12 more tiles");
    EXPECT_EQ(ResultLines::LossLine({Kind::Points, 4, 3, 0}), "Short by 4: PL3 won");
    EXPECT_EQ(ResultLines::Breakdown({184, 50}), "Grass 184 + Gems 50");
    EXPECT_EQ(ResultLines::Headline(1), "YOU WIN!");
    EXPECT_EQ(ResultLines::Headline(3), "3RD PLACE");
}
