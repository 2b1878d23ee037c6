// The one ranking order that the final panel and the live HUD place share.
#include "game/round/RankingOrder.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>

using Pellora::RankingOrder;

TEST(RankingOrder, HigherTotalsRankFirstAndTiesGoByLowerMowerNumberSoThePlayerLeadsEveryTie)
{
    const struct
    {
        std::array<int32_t, 4> totals; // by mower number: player, PL1, PL2, PL3
        std::array<int32_t, 4> order;  // mower numbers, best first
        std::array<int, 4> places;     // by mower number
    } cases[] = {
        {{12, 15, 3, 12}, {1, 0, 3, 2}, {2, 1, 4, 3}}, // the player ties PL3 and stays ahead of it
        {{0, 0, 0, 0}, {0, 1, 2, 3}, {1, 2, 3, 4}},    // all equal: mower order
        {{5, 9, 9, 1}, {1, 2, 0, 3}, {3, 1, 2, 4}},    // two computer mowers tie: the lower number first
        {{7, 7, 2, 7}, {0, 1, 3, 2}, {1, 2, 4, 3}},    // a three-way tie for first, the player leads it
        {{1, 5, 5, 5}, {1, 2, 3, 0}, {4, 1, 2, 3}},
        {{-2, 0, -5, 0}, {1, 3, 0, 2}, {3, 1, 4, 2}}, // scores below zero
        {{40, 10, 20, 30}, {0, 3, 2, 1}, {1, 4, 3, 2}},
        // Far apart and of opposite sign: an order by subtraction would overflow here.
        {{-2000000000, 2000000000, 0, INT_MIN}, {1, 2, 0, 3}, {3, 1, 2, 4}},
        {{INT_MAX, INT_MIN, INT_MAX, INT_MIN}, {0, 2, 1, 3}, {1, 3, 2, 4}},
    };
    for (const auto& c : cases)
    {
        const std::string totals = std::to_string(c.totals[0]) + "," + std::to_string(c.totals[1]) + "," +
                                   std::to_string(c.totals[2]) + "," + std::to_string(c.totals[3]);
        const auto ranking = RankingOrder::Rank(c.totals);
        ASSERT_EQ(ranking.size(), 4u) << totals;
        for (size_t k = 0; k < 4; ++k)
        {
            EXPECT_EQ(ranking[k].id, c.order[k]) << "place " << k + 1 << " with totals " << totals;
            EXPECT_EQ(ranking[k].score, c.totals[static_cast<size_t>(ranking[k].id)]) << totals;
        }
        for (int mower = 0; mower < 4; ++mower)
            EXPECT_EQ(RankingOrder::PlaceOf(mower, c.totals), c.places[static_cast<size_t>(mower)])
                << "mower " << mower << " with totals " << totals;
    }
}

TEST(RankingOrder, AMowerNumberOutsideTheTotalsHasNoPlace)
{
    const std::array<int32_t, 4> any{1, 2, 3, 4};
    EXPECT_EQ(RankingOrder::PlaceOf(4, any), 0);
    EXPECT_EQ(RankingOrder::PlaceOf(-1, any), 0);
    EXPECT_TRUE(RankingOrder::Rank({}).empty());
}
