/*
 * Checks the closed-form overlap tests for spheres, boxes and capsules, first on pairs worked out
 * by hand and then on random pairs judged by Bullet's GJK distance. Pairs without a closed form
 * answer Unknown, and the random comparison passes over them. Bullet shapes are borrowed from a
 * shape cache by key and handed back after each query. The last tests cover how scale changes a
 * placed shape and which point of a shape lies closest to a given point.
 */
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsShapeCache.h"
#include "platform/physics/ShapeOverlap.h"
#include "tests/support/PlacedShapes.h"

#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <gtest/gtest.h>

#include <random>

using namespace Platform;
using PlacedShapes::Box;
using PlacedShapes::Capsule;
using PlacedShapes::Sphere;

namespace
{

// One hand-worked pair. The text is printed on failure to tell which row went wrong.
struct Case
{
    const char* what;
    WorldShape a;
    WorldShape b;
    bool overlap;
};

TEST(ShapeOverlap, ClosedFormsAgreeWithHandWorkedCases)
{
    // Turned by 45 degrees, a box of side 2 reaches the square root of 2, about 1.414, along x
    // instead of 1. A sphere of radius 0.1 at 1.52 is then 0.106 away and misses, while one at
    // 1.45 is 0.036 away and touches.
    const Quat yaw45 = Quat::Euler(0, 45, 0);
    // The corner rows differ by little: from corner (1, 1, 1) a centre at 1.3 is 0.52 away and one
    // at 1.25 is 0.43 away, against a radius of 0.5. In the row turned about x, the extents along
    // y and z are 0.707 + 0.5 = 1.207, more than the 1.2 offset, so those axes show no gap. Only
    // the diagonal does, where the centres are 1.70 apart and the extents again sum to 1.207. A
    // capsule 3 high with radius 0.5 has a core segment reaching 1 from its centre.
    const Case cases[] = {
        {"sphere on a box face, inside by 0.1", Sphere({0, 1.4f, 0}, 0.5f), Box({}, {2, 2, 2}), true},
        {"sphere off a box face by 0.1", Sphere({0, 1.6f, 0}, 0.5f), Box({}, {2, 2, 2}), false},
        {"sphere near a box corner, outside along the diagonal", Sphere({1.3f, 1.3f, 1.3f}, 0.5f),
         Box({}, {2, 2, 2}), false},
        {"sphere near a box corner, inside along the diagonal", Sphere({1.25f, 1.25f, 1.25f}, 0.5f),
         Box({}, {2, 2, 2}), true},
        {"sphere beside a turned box's corner", Sphere({1.52f, 0, 0}, 0.1f), Box({}, {2, 2, 2}, yaw45),
         false},
        {"sphere touching a turned box's corner", Sphere({1.45f, 0, 0}, 0.1f), Box({}, {2, 2, 2}, yaw45),
         true},
        {"spheres apart", Sphere({0, 0, 0}, 1), Sphere({2.01f, 0, 0}, 1), false},
        {"spheres overlapping", Sphere({0, 0, 0}, 1), Sphere({1.99f, 0, 0}, 1), true},
        {"boxes side by side with a gap", Box({}, {1, 1, 1}), Box({1.01f, 0, 0}, {1, 1, 1}), false},
        {"boxes sharing a face do not overlap", Box({}, {1, 1, 1}), Box({1, 0, 0}, {1, 1, 1}), false},
        {"boxes apart across the diagonal of one turned about x", Box({}, {1, 1, 1}, Quat::Euler(45, 0, 0)),
         Box({0, 1.2f, 1.2f}, {1, 1, 1}, Quat::Euler(0, 0, 0)), false},
        {"turned box reaching into a neighbour", Box({}, {1, 1, 1}, yaw45), Box({1.1f, 0, 0}, {1, 1, 1}),
         true},
        {"capsule standing beside a sphere", Capsule({0, 0, 0}, 0.5f, 3, 1), Sphere({0.9f, 0.5f, 0}, 0.5f),
         true},
        {"capsule's cap above a sphere", Capsule({0, 0, 0}, 0.5f, 3, 1), Sphere({0, 2.1f, 0}, 0.5f), false},
        {"crossed capsules", Capsule({0, 0, 0}, 0.3f, 4, 0), Capsule({0, 0.5f, 0}, 0.3f, 4, 2), true},
        {"parallel capsules apart", Capsule({0, 0, 0}, 0.3f, 4, 0), Capsule({0, 0.61f, 0}, 0.3f, 4, 0),
         false},
    };
    for (const Case& c : cases)
    {
        ShapeOverlap::Result r = ShapeOverlap::Test(c.a, c.b);
        // Unknown has to stop the test here, because the next check would take it for "no overlap"
        // and let the negative rows pass.
        ASSERT_NE(r, ShapeOverlap::Result::Unknown) << c.what;
        EXPECT_EQ(r == ShapeOverlap::Result::Overlap, c.overlap) << c.what;
        // The answer must not depend on which shape comes first, although the pair may be of two
        // different kinds.
        EXPECT_EQ(ShapeOverlap::Test(c.b, c.a), r) << c.what << " (swapped)";
    }
}

TEST(ShapeOverlap, CapsuleAgainstBoxIsLeftToTheGeneralTest)
{
    EXPECT_EQ(ShapeOverlap::Test(Capsule({}, 0.5f, 3, 1), Box({}, {1, 1, 1})), ShapeOverlap::Result::Unknown);
    // A capsule no longer than its width is a sphere and has a closed form.
    EXPECT_EQ(ShapeOverlap::Test(Capsule({0, 1.2f, 0}, 0.5f, 1, 1), Box({}, {2, 2, 2})),
              ShapeOverlap::Result::Overlap);
}

// Bullet's GJK distance between two placed shapes (negative when they overlap).
float GjkDistance(const WorldShape& a, const WorldShape& b, PhysicsShapeCache& cache)
{
    // Each Acquire is matched by a Release with the same key at the end. The detector works on
    // these pointers, so the releases have to come after the query.
    btConvexShape* sa = cache.Acquire(PhysicsShapeCache::Key::Of(a));
    btConvexShape* sb = cache.Acquire(PhysicsShapeCache::Key::Of(b));
    btVoronoiSimplexSolver simplex;
    // GJK alone measures the gap between separate shapes. The penetration solver supplies the
    // depth once they overlap, which is what makes the distance negative.
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector gjk(sa, sb, &simplex, &epa);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = ShapeTransform(a);
    input.m_transformB = ShapeTransform(b);
    btPointCollector out;
    gjk.getClosestPoints(input, out, nullptr);
    cache.Release(PhysicsShapeCache::Key::Of(a));
    cache.Release(PhysicsShapeCache::Key::Of(b));
    // If the detector reports no point, the collector keeps its very large initial distance, which
    // reads as far apart.
    return out.m_distance;
}

TEST(ShapeOverlap, ClosedFormsAgreeWithBulletsGjkOnRandomPairs)
{
    // A fixed seed repeats the same pairs on every run, so a pair number in a failure message can
    // be found again.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-1.5f, 1.5f);
    std::uniform_real_distribution<float> size(0.2f, 1.5f);
    std::uniform_real_distribution<float> angle(-180.0f, 180.0f);
    std::uniform_int_distribution<int> kind(0, 2);
    PhysicsShapeCache cache;
    auto randomShape = [&]()
    {
        Vec3 c{pos(rng), pos(rng), pos(rng)};
        Quat q = Quat::Euler(angle(rng), angle(rng), angle(rng));
        switch (kind(rng))
        {
        case 0:
            return Box(c, {size(rng), size(rng), size(rng)}, q);
        case 1:
            return Sphere(c, size(rng) * 0.5f);
        default:
        {
            float r = size(rng) * 0.4f;
            // The height exceeds the width by at least 0.2, so these capsules are never plain
            // spheres. Against a box they give Unknown and are skipped below.
            return Capsule(c, r, 2 * r + size(rng), 1, q);
        }
        }
    };
    int compared = 0;
    for (int i = 0; i < 3000; ++i)
    {
        WorldShape a = randomShape();
        WorldShape b = randomShape();
        ShapeOverlap::Result r = ShapeOverlap::Test(a, b);
        if (r == ShapeOverlap::Result::Unknown)
            continue;
        float d = GjkDistance(a, b, cache);
        if (std::fabs(d) < 0.05f)
            continue; // Bullet rounds box corners by its margin; near-touching pairs may differ
        ++compared;
        EXPECT_EQ(r == ShapeOverlap::Result::Overlap, d < 0.0f) << "pair " << i << ", GJK distance " << d;
    }
    // Guards against a test that passes because nearly everything was skipped. Capsule with box
    // comes up in about 2 of 9 pairs, leaving some 2300 of 3000 before the near-touching ones drop
    // out.
    EXPECT_GT(compared, 1500);
}

TEST(WorldShape, ScaleGrowsBoxesPerAxisAndSpheresByTheLargestAxis)
{
    // Half sizes are size x |scale| / 2, so the -1 in z still gives 1.5. The centre is 10 + 1 x 2
    // = 12.
    WorldShape box = WorldShape::From(ColliderShape::Box({1, 2, 3}, {1, 0, 0}), {10, 0, 0}, {}, {2, 1, -1});
    EXPECT_FLOAT_EQ(box.half.x, 1.0f);
    EXPECT_FLOAT_EQ(box.half.y, 1.0f);
    EXPECT_FLOAT_EQ(box.half.z, 1.5f);
    EXPECT_FLOAT_EQ(box.center.x, 12.0f); // the centre offset is scaled too

    WorldShape sphere = WorldShape::From(ColliderShape::Sphere(0.5f), {}, {}, {1, 3, 2});
    EXPECT_FLOAT_EQ(sphere.Radius(), 1.5f);

    // Only the height follows the y scale, growing from 1 to 4. The radius stays 0.5 because the
    // axes across the capsule are not scaled.
    WorldShape capsule = WorldShape::From(ColliderShape::Capsule(0.5f, 1.0f, 1), {}, {}, {1, 4, 1});
    EXPECT_FLOAT_EQ(capsule.Radius(), 0.5f);
    EXPECT_FLOAT_EQ(capsule.half.y, 1.5f); // half of 4 minus the radius
}

TEST(WorldShape, ClosestPointIsOnTheSurfaceOrThePointItself)
{
    WorldShape box = Box({}, {2, 2, 2});
    // Each coordinate is clamped to the box on its own: 3 becomes 1, 0.5 stays and -4 becomes -1.
    Vec3 outside = box.ClosestPoint({3, 0.5f, -4});
    EXPECT_FLOAT_EQ(outside.x, 1.0f);
    EXPECT_FLOAT_EQ(outside.y, 0.5f);
    EXPECT_FLOAT_EQ(outside.z, -1.0f);
    Vec3 inside = box.ClosestPoint({0.2f, 0.3f, 0.4f});
    EXPECT_FLOAT_EQ(inside.y, 0.3f);
    Vec3 onSphere = Sphere({0, 0, 0}, 2).ClosestPoint({0, 5, 0});
    EXPECT_FLOAT_EQ(onSphere.y, 2.0f);
}

} // namespace
