/*
 * Checks the numeric helpers of Math against small tables of worked inputs: wrapping into a range,
 * a percent chance, unclamped interpolation, angles and sector numbers, and distances to segments.
 * Each table is local to its test, and a loop feeds its rows to the function under test. The tests
 * share only a constant and a direction helper, so they do not depend on each other's order; the
 * chance test seeds the generator itself. Where a result must be exact the checks use plain
 * equality, elsewhere a float tolerance.
 */
#include "app/input/Math.h"

#include "platform/core/runtime/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using BaseSystem::Math;
using Platform::Rgba;
using Platform::Vec2;
using Platform::Vec3;

namespace
{
constexpr float PI = 3.14159265f;

// Gives a point 100 units from the origin at an angle counted from +x towards +y, so 30 degrees
// becomes about (86.6, 50).
Vec2 Direction(float degrees)
{
    const float r = degrees * PI / 180.0f;
    return {std::cos(r) * 100.0f, std::sin(r) * 100.0f};
}
} // namespace

TEST(MathRepeat, IntegersWrapIntoTheClosedRange)
{
    struct Case
    {
        int val, min, max, expected;
    };
    // Both ends belong to the range, so the period is max - min + 1. In 0..10 that is 11: 23 - 22
    // = 1 and -12 + 22 = 10. The last row spans all of int, where that period no longer fits in an
    // int.
    const Case cases[] = {
        {11, 0, 10, 0},
        {-1, 0, 10, 10},
        {10, 0, 10, 10},
        {0, 0, 10, 0},
        {23, 0, 10, 1},
        {-12, 0, 10, 10},
        {7, 5, 5, 5},
        {-3, -5, -1, -3},
        {100, 1, 3, 1},
        {-100, 1, 3, 2},
        {std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
         std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Math::Repeat(c.val, c.min, c.max), c.expected) << c.val << " in " << c.min << ".." << c.max;
}

TEST(MathRepeat, FloatsWrapAndKeepMax)
{
    struct Case
    {
        float val, min, max, expected;
    };
    // For floats the period is max - min without the extra one: 25 - 20 = 5 and 370 - 360 = 10. A
    // value equal to max stays there instead of becoming min, while -10 steps up to 0 and stops.
    const Case cases[] = {
        {25.0f, 0.0f, 10.0f, 5.0f}, {-0.5f, 0.0f, 10.0f, 9.5f},  {10.0f, 0.0f, 10.0f, 10.0f},
        {0.0f, 0.0f, 10.0f, 0.0f},  {-10.0f, 0.0f, 10.0f, 0.0f}, {370.0f, -180.0f, 180.0f, 10.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Math::Repeat(c.val, c.min, c.max), c.expected)
            << c.val << " in " << c.min << ".." << c.max;
}

// The plain stepping loop never ends for these; they must come back at once.
TEST(MathRepeat, EmptyInvertedOrUnsteppableRangesReturnInsteadOfHanging)
{
    // With min above max there is no range to wrap into, so the value comes back unchanged,
    // whichever side it lies on.
    EXPECT_EQ(Math::Repeat(7, 10, 0), 7);
    EXPECT_EQ(Math::Repeat(-7, 10, 0), -7);
    EXPECT_EQ(Math::Repeat(3.5f, 2.0f, 2.0f), 3.5f);
    EXPECT_EQ(Math::Repeat(3.5f, 10.0f, 0.0f), 3.5f);
    EXPECT_EQ(Math::Repeat(-3.5f, 10.0f, 0.0f), -3.5f);
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(Math::Repeat(inf, 0.0f, 10.0f), inf);
    // NaN is unequal to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(Math::Repeat(std::nanf(""), 0.0f, 10.0f)));
    // So far out that subtracting the period leaves the value unchanged.
    const float far = Math::Repeat(1.0e9f, 0.0f, 10.0f);
    // Near 1e9 neighbouring floats are 64 apart, so taking off 10 rounds back to the same number.
    // Only the range is checked, as the exact remainder is not promised.
    EXPECT_GE(far, 0.0f);
    EXPECT_LE(far, 10.0f);
    const float farBelow = Math::Repeat(-1.0e9f, 0.0f, 10.0f);
    EXPECT_GE(farBelow, 0.0f);
    EXPECT_LE(farBelow, 10.0f);
}

TEST(MathRepeat, VectorsAndColoursStepOncePerComponent)
{
    // Unlike the scalar forms, one period is added or taken off at most once: 25 becomes 15, still
    // outside 0..10, and -3 becomes 7.
    EXPECT_EQ(Math::Repeat(Vec2(25, -3), Vec2(0, 0), Vec2(10, 10)), Vec2(15, 7));
    EXPECT_EQ(Math::Repeat(Vec2(10, 0), Vec2(0, 0), Vec2(10, 10)), Vec2(10, 0));
    EXPECT_EQ(Math::Repeat(Vec3(-25, 12, 5), Vec3(0, 0, 0), Vec3(10, 10, 10)), Vec3(-15, 2, 5));
    // A range of zero width has a step of zero, so the components keep their values.
    EXPECT_EQ(Math::Repeat(Vec3(1, 2, 3), Vec3(0, 0, 0), Vec3(0, 0, 0)), Vec3(1, 2, 3));
    const Rgba c = Math::Repeat(Rgba(1.25f, -0.25f, 0.5f, 2.5f), Rgba(0, 0, 0, 0), Rgba(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(c.r, 0.25f);
    EXPECT_FLOAT_EQ(c.g, 0.75f);
    EXPECT_FLOAT_EQ(c.b, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 1.5f);
}

TEST(MathRandom100, EdgesOfTheRateAlwaysOrNeverSucceed)
{
    // The fixed seed makes the hit counts below repeatable from run to run.
    Platform::Random::InitState(1234);
    int zeroHits = 0;
    int halfHits = 0;
    for (int i = 0; i < 2000; ++i)
    {
        EXPECT_TRUE(Math::Random100(100.0f));
        EXPECT_TRUE(Math::Random100(150.0f));
        zeroHits += Math::Random100(-5.0f) ? 1 : 0;
        halfHits += Math::Random100(50.0f) ? 1 : 0;
    }
    EXPECT_EQ(zeroHits, 0);
    // Half of 2000 draws is 1000, with a standard deviation of about 22, so the band of 150 either
    // way is wide for an even chance.
    EXPECT_GT(halfHits, 850);
    EXPECT_LT(halfHits, 1150);
}

TEST(MathLerp, NoClampLerpExtrapolates)
{
    // A rate of 1.5 goes half a length past the end: 2 * 1.5 = 3. A rate of -1 goes one whole
    // length before the start: 1 - 1 = 0.
    EXPECT_EQ(Math::NoClampLerp(Vec3(0, 0, 0), Vec3(2, 4, -2), 1.5f), Vec3(3, 6, -3));
    EXPECT_EQ(Math::NoClampLerp(Vec3(1, 1, 1), Vec3(2, 2, 2), -1.0f), Vec3(0, 0, 0));
}

TEST(MathAngle, RadianAndDegreeGrowFromXTowardsY)
{
    EXPECT_FLOAT_EQ(Math::CalcRadian({0, 0}, {0, 5}), PI / 2);
    // The direction is the second point minus the first, here (-1, 0), which points along -x.
    EXPECT_FLOAT_EQ(Math::CalcRadian({1, 1}, {0, 1}), PI);
    EXPECT_FLOAT_EQ(Math::CalcDegree({0, 0}, {0, -5}), -90.0f);
    EXPECT_EQ(Math::CalcDegree({0, 0}, {1, 1}), Math::CalcRadian({0, 0}, {1, 1}) * 57.29578f);
}

TEST(MathAngle, CalcAngleTypeNumbersTheSectors)
{
    struct Case
    {
        int divCount;
        Vec2 end;
        bool halfOffset;
        int expected;
    };
    // Without the offset, sector 0 starts at +x; with it, half a sector is added first. For four
    // sectors, 50 + 45 = 95 degrees falls in sector 1, and -50 + 45 = -5 wraps to 355, in sector
    // 3. A count of 0 gives -1.
    const Case cases[] = {
        {4, {1, 0}, false, 0},
        {4, {0, 1}, false, 1},
        {4, {-1, 0}, false, 2},
        {4, {0, -1}, false, 3},
        {4, Direction(30), true, 0},
        {4, Direction(50), true, 1},
        {4, Direction(-30), true, 0},
        {4, Direction(-50), true, 3},
        {0, {1, 0}, false, -1},
        {8, Direction(100), false, 2},
        {2, {-1, 0.01f}, true, 1},
        {2, {1, -0.01f}, true, 0},
        // The wrap: +2π of a direction a hair below +x rounds to 2π itself.
        {4, {1.0f, -1.0e-8f}, false, 4},
        // One sector with the offset: π + π is exactly the single-precision 2π.
        {1, {-1, 0}, true, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Math::CalcAngleType(c.divCount, {0, 0}, c.end, c.halfOffset), c.expected)
            << c.divCount << " sectors towards (" << c.end.x << ", " << c.end.y << ") offset "
            << c.halfOffset;
}

TEST(MathDistance, PointToSegment)
{
    struct Case
    {
        Vec3 point;
        float distance, rate;
    };
    const Vec3 a(0, 0, 0);
    const Vec3 b(10, 0, 0);
    // The rate is the place of the nearest point along a to b, held to 0..1. The point (-3, 4, 0)
    // lies before a, so its distance is taken to a itself: 5, at rate 0.
    const Case cases[] = {
        {{5, 3, 0}, 3.0f, 0.5f},      // beside the middle
        {{-3, 4, 0}, 5.0f, 0.0f},     // behind the start
        {{13, 0, 4}, 5.0f, 1.0f},     // beyond the end
        {{0, 2, 0}, 2.0f, 0.0f},      // level with the start
        {{2.5f, 0, -1}, 1.0f, 0.25f}, // in 3D
    };
    for (const Case& c : cases)
    {
        // No row expects -1, so a call that left the rate unwritten would fail.
        float rate = -1.0f;
        EXPECT_FLOAT_EQ(Math::CalcNearDistancePointToLine(c.point, a, b, rate), c.distance);
        EXPECT_FLOAT_EQ(rate, c.rate);
    }
}

TEST(MathDistance, PointToASegmentWithoutLengthGivesTheDistanceAndNoRate)
{
    float rate = 0.0f;
    EXPECT_FLOAT_EQ(Math::CalcNearDistancePointToLine({3, 4, 0}, {0, 0, 0}, {0, 0, 0}, rate), 5.0f);
    // The distance is still the plain one to the point, 3-4-5, but a caller has to expect a rate
    // that is not a number.
    EXPECT_TRUE(std::isnan(rate));
}

TEST(MathDistance, SegmentToSegment)
{
    struct Case
    {
        const char* name;
        Vec3 s1, e1, s2, e2;
        float distance, rate1, rate2;
    };
    // In the crossing row the lines meet at x = 2 of 10 and one unit up a length of 4, hence 0.2
    // and 0.25. For parallel rows rate1 is 0 and rate2 is the start of segment 1 projected onto
    // segment 2 without a clamp: (0 - 2) / 4 = -0.5. In the last row both rates are held to the
    // ends, giving the distance from (1, 0) to (3, 1).
    const Case cases[] = {
        {"crossing", {0, 0, 0}, {10, 0, 0}, {2, -1, 0}, {2, 3, 0}, 0.0f, 0.2f, 0.25f},
        {"skew", {0, 0, 0}, {10, 0, 0}, {5, -5, 3}, {5, 5, 3}, 3.0f, 0.5f, 0.5f},
        {"parallel side by side", {0, 0, 0}, {10, 0, 0}, {2, 2, 0}, {6, 2, 0}, 2.0f, 0.0f, -0.5f},
        {"parallel, start projects inside", {3, 0, 0}, {4, 0, 0}, {2, 2, 0}, {6, 2, 0}, 2.0f, 0.0f, 0.25f},
        {"segment 2 without length", {0, 0, 0}, {10, 0, 0}, {3, 4, 0}, {3, 4, 0}, 5.0f, 0.0f, 0.0f},
        {"one line with a gap", {0, 0, 0}, {1, 0, 0}, {5, 0, 0}, {6, 0, 0}, 0.0f, 0.0f, -5.0f},
        {"nearest beyond the ends", {0, 0, 0}, {1, 0, 0}, {3, 1, 0}, {3, 5, 0}, std::sqrt(5.0f), 1.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        float rate1 = -9.0f;
        float rate2 = -9.0f;
        const float d = Math::CalcNearDistanceLineToLine(c.s1, c.e1, c.s2, c.e2, rate1, rate2);
        EXPECT_NEAR(d, c.distance, 1e-5f) << c.name;
        EXPECT_NEAR(rate1, c.rate1, 1e-6f) << c.name;
        EXPECT_NEAR(rate2, c.rate2, 1e-6f) << c.name;
    }
}
