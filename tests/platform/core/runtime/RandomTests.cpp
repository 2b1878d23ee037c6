/*
 * Checks repeatability and range ends of the random generator. Its state is shared by all callers,
 * so each test seeds it first and does not depend on what ran before.
 */
#include "platform/core/runtime/Random.h"

#include <gtest/gtest.h>

#include <set>

using Platform::Random;

TEST(Random, TheSameSeedGivesTheSameSequence)
{
    Random::InitState(42);
    std::vector<uint32_t> first;
    for (int i = 0; i < 16; ++i)
        first.push_back(Random::NextUInt());
    Random::InitState(42);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Random::NextUInt(), first[static_cast<size_t>(i)]);
    Random::InitState(43);
    EXPECT_NE(Random::NextUInt(), first[0]);
}

TEST(Random, IntegerRangesExcludeTheUpperEndAndCoverTheRest)
{
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i)
    {
        int v = Random::Range(-180, 180);
        ASSERT_GE(v, -180);
        ASSERT_LT(v, 180);
        seen.insert(v);
    }
    // All of -180 to 179 must turn up; 20000 draws give each value about 55 chances.
    EXPECT_EQ(seen.size(), 360u);
    // An empty range returns its lower end.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(Random, FloatRangesStayInsideBothEnds)
{
    Random::InitState(9);
    // Starting crossed lets the first draw set both bounds.
    float lo = 1, hi = 0;
    for (int i = 0; i < 100000; ++i)
    {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        float r = Random::Range(-2.5f, 2.5f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LE(r, 2.5f);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}
