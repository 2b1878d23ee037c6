// The closed-form sphere sweep against hand-worked cases and against a brute
// march along the way, over random boxes (turned ones too), spheres and capsules.
#include "platform/physics/ShapeSweep.h"

#include "tests/support/PlacedShapes.h"
#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace Platform;
using PlacedShapes::Box;
using PlacedShapes::Capsule;
using PlacedShapes::Sphere;

namespace
{

/// Distance from `p` to the solid (0 inside).
float DistanceTo(const WorldShape& s, Vec3 p)
{
    // A point inside the solid is its own closest point, so this measures no depth: it tells
    // touching from apart, not how far in a point lies.
    return Vec3::Distance(p, s.ClosestPoint(p));
}

// One sweep of a sphere with its expected outcome. The fraction is the share of the way covered at
// first touch and is not looked at when no hit is expected.
struct Case
{
    const char* what;
    WorldShape shape;
    Vec3 from;
    Vec3 to;
    float radius;
    bool hits;
    float fraction;
};

TEST(ShapeSweep, FacesEdgesCornersCapsAndMissesAsWorkedOutByHand)
{
    const float r = 0.5f;
    // On the box face the centre stops at z = -1.5, which is 3.5 of the 10 units. Along a diagonal
    // it stops one radius before the edge or corner, so the edge row gives (7.071 - 1.414 - 0.5) /
    // 14.142, about 0.365. The grazing row passes 0.45 beyond the edge in both y and z: each is
    // below 0.5, yet the distance is 0.64, so a sweep against a box merely grown by the radius
    // would wrongly hit.
    const Case cases[] = {
        {"straight onto a box face", Box({}, {2, 2, 2}), {0, 0, -5}, {0, 0, 5}, r, true, 3.5f / 10.0f},
        {"onto a box edge along the diagonal",
         Box({}, {2, 2, 2}),
         {-5, 0, -5},
         {5, 0, 5},
         r,
         true,
         (std::sqrt(50.0f) - std::sqrt(2.0f) - r) / std::sqrt(200.0f)},
        {"onto a box corner along the diagonal",
         Box({}, {2, 2, 2}),
         {-4, -4, -4},
         {4, 4, 4},
         r,
         true,
         (std::sqrt(48.0f) - std::sqrt(3.0f) - r) / std::sqrt(192.0f)},
        {"past a box edge by a hair more than the radius",
         Box({}, {2, 2, 2}),
         {-5, 1.51f, 1.0f},
         {5, 1.51f, 1.0f},
         r,
         false,
         0.0f},
        {"grazing the rounded edge: inside the grown box, outside the rounding",
         Box({}, {2, 2, 2}),
         {-5, 1.45f, 1.45f},
         {5, 1.45f, 1.45f},
         r,
         false,
         0.0f},
        {"onto a box turned by 45 degrees, at its corner",
         Box({}, {2, 2, 2}, Quat::Euler(0, 45, 0)),
         {-5, 0, 0},
         {5, 0, 0},
         r,
         true,
         (5.0f - std::sqrt(2.0f) - r) / 10.0f},
        {"short of a box", Box({}, {2, 2, 2}), {0, 0, -5}, {0, 0, -2}, r, false, 0.0f},
        {"starting inside a box", Box({}, {2, 2, 2}), {0.2f, 0, 0}, {5, 0, 0}, r, true, 0.0f},
        {"onto a sphere", Sphere({0, 0, 0}, 1.0f), {0, 0, -5}, {0, 0, 5}, r, true, 3.5f / 10.0f},
        {"beside a sphere", Sphere({0, 0, 0}, 1.0f), {0, 1.6f, -5}, {0, 1.6f, 5}, r, false, 0.0f},
        {"onto a capsule's side", Capsule({}, 0.5f, 4.0f, 1), {0, 1, -5}, {0, 1, 5}, r, true, 4.0f / 10.0f},
        {"onto a capsule's end along its axis",
         Capsule({}, 0.5f, 4.0f, 1),
         {0, -6, 0},
         {0, 6, 0},
         r,
         true,
         3.5f / 12.0f}, // a capsule 4 high ends 2 from its centre
        {"past a capsule's end", Capsule({}, 0.5f, 4.0f, 1), {0, 3.1f, -5}, {0, 3.1f, 5}, r, false, 0.0f},
    };
    for (const Case& c : cases)
    {
        ShapeSweep::Hit hit;
        const bool hits = ShapeSweep::Sphere(c.radius, c.from, c.to, c.shape, 1.0f, hit);
        EXPECT_EQ(hits, c.hits) << c.what;
        // Without a hit on both sides there is no contact to examine, and a mismatch has already
        // been reported above.
        if (!hits || !c.hits)
            continue;
        EXPECT_NEAR(hit.fraction, c.fraction, 1e-4f) << c.what;
        const Vec3 center = c.from + (c.to - c.from) * hit.fraction;
        // At first touch the centre is exactly one radius from the surface. The row that starts
        // inside hits at fraction 0, where the distance is 0 instead.
        EXPECT_NEAR(DistanceTo(c.shape, center), hit.fraction > 0.0f ? c.radius : 0.0f, 1e-3f) << c.what;
        EXPECT_NEAR(Vec3::Distance(hit.point, c.shape.ClosestPoint(center)), 0.0f, 1e-4f) << c.what;
        // This holds for the start inside the box too, where the closest point is the centre
        // itself and gives no direction to normalise.
        EXPECT_NEAR(hit.normal.Length(), 1.0f, 1e-4f) << c.what;
    }
}

TEST(ShapeSweep, AFractionBeyondTheLimitIsNoHit)
{
    ShapeSweep::Hit hit;
    // The touch comes at 3.5 / 10 = 0.35, so a limit of 0.35 still accepts it and 0.34 does not.
    EXPECT_TRUE(ShapeSweep::Sphere(0.5f, {0, 0, -5}, {0, 0, 5}, Box({}, {2, 2, 2}), 0.35f, hit));
    EXPECT_FALSE(ShapeSweep::Sphere(0.5f, {0, 0, -5}, {0, 0, 5}, Box({}, {2, 2, 2}), 0.34f, hit));
}

TEST(ShapeSweep, AgreesWithAFineMarchAlongTheWayOverRandomShapes)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_real_distribution<float> size(0.1f, 2.0f);
    // The ends lie in a cube of side 8, so the way is at most 13.86 long and one march step at
    // most 0.0035.
    constexpr int STEPS = 4000;
    int hits = 0;
    int compared = 0;
    for (int n = 0; n < 3000; ++n)
    {
        const Quat turn = Quat::Euler(unit(rng) * 180.0f, unit(rng) * 180.0f, unit(rng) * 180.0f);
        WorldShape shape;
        switch (n % 3)
        {
        case 0:
            shape = Box({}, {size(rng), size(rng), size(rng)}, turn);
            break;
        case 1:
            shape = Sphere({}, size(rng) * 0.5f);
            break;
        default:
            // This branch gets n = 2, 5, 8 and so on, so the parity of n alternates the capsule's
            // axis between 1 and 2. Some heights come out below the width, which covers capsules
            // that are really spheres.
            shape = Capsule({}, size(rng) * 0.3f, size(rng) * 2.0f, n % 2 == 0 ? 1 : 2, turn);
            break;
        }
        const float radius = size(rng) * 0.3f;
        const Vec3 from{unit(rng) * 4.0f, unit(rng) * 4.0f, unit(rng) * 4.0f};
        const Vec3 to{unit(rng) * 4.0f, unit(rng) * 4.0f, unit(rng) * 4.0f};
        if (DistanceTo(shape, from) <= radius)
            continue; // the casts report those apart
        // The first step of the march at which the sphere touches, and how near it comes at all.
        int first = -1;
        float nearest = std::numeric_limits<float>::max();
        for (int i = 0; i <= STEPS; ++i)
        {
            const float d = DistanceTo(shape, Vec3::Lerp(from, to, static_cast<float>(i) / STEPS));
            nearest = std::min(nearest, d);
            if (first < 0 && d <= radius)
                first = i;
        }
        // The true nearest point is at most half a march step, 0.0018, from a sampled one. The
        // march can therefore overlook a touch only within this margin.
        if (std::fabs(nearest - radius) < 2e-3f)
            continue; // grazing: either answer is right
        ShapeSweep::Hit hit;
        const bool found = ShapeSweep::Sphere(radius, from, to, shape, 1.0f, hit);
        ASSERT_EQ(found, first >= 0) << "case " << n;
        ++compared;
        if (!found)
            continue;
        ++hits;
        const float marched = static_cast<float>(first) / STEPS;
        EXPECT_LE(hit.fraction, marched + 1e-5f) << "case " << n;
        // The march first sees the touch at or just after the real one, so the exact fraction lies
        // within the one step before it. The start is known to be apart, so that earlier step
        // exists.
        EXPECT_GE(hit.fraction, marched - 1.0f / STEPS - 1e-5f) << "case " << n;
    }
    // The skips above must leave enough cases, and enough real hits among them, for the agreement
    // to mean something.
    EXPECT_GT(compared, 2000);
    EXPECT_GT(hits, 300);
}

} // namespace
