// The physics backend on its own: trigger pairs, queries and bodies, without scene objects.
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

using namespace Platform;

namespace
{

constexpr float STEP = 0.02f;
constexpr uint32_t ALL_LAYERS = 0xffffffffu;

int AddStatic(PhysicsWorld& world, ColliderShape shape, Vec3 position, bool trigger, int layer = 0,
              Quat rotation = {})
{
    ColliderDesc d;
    d.shape = shape;
    d.position = position;
    d.rotation = rotation;
    d.isTrigger = trigger;
    d.layer = layer;
    return world.AddCollider(d);
}

int AddAttached(PhysicsWorld& world, int body, ColliderShape shape, Vec3 position, bool trigger)
{
    ColliderDesc d;
    d.shape = shape;
    d.position = position;
    d.isTrigger = trigger;
    d.body = body;
    return world.AddCollider(d);
}

int AddBody(PhysicsWorld& world, Vec3 position, bool kinematic, bool gravity = false)
{
    BodyDesc b;
    b.position = position;
    b.isKinematic = kinematic;
    b.useGravity = gravity;
    return world.AddBody(b);
}

std::set<std::pair<int, int>> Pairs(PhysicsWorld& world)
{
    std::vector<TriggerPair> pairs;
    world.FindTriggerPairs(pairs);
    std::set<std::pair<int, int>> out;
    for (const TriggerPair& p : pairs)
    {
        auto key = std::minmax(p.a, p.b);
        EXPECT_TRUE(out.insert({key.first, key.second}).second)
            << "pair reported twice: " << p.a << ", " << p.b;
    }
    return out;
}

/// A 20 x 20 grid of unit trigger tiles, one unit apart, at y = 0.
std::vector<int> Grid(PhysicsWorld& world, int layer = 8)
{
    std::vector<int> tiles;
    for (int z = 0; z < 20; ++z)
        for (int x = 0; x < 20; ++x)
            tiles.push_back(AddStatic(world, ColliderShape::Box({0.9f, 0.9f, 0.9f}), {float(x), 0, float(z)},
                                      true, layer, Quat::Euler(0, float((x * 37 + z * 11) % 90), 0)));
    return tiles;
}

TEST(PhysicsWorldTriggers, SearchSphereReportsExactlyTheTilesItOverlaps)
{
    PhysicsWorld world;
    std::vector<int> tiles = Grid(world);
    int body = AddBody(world, {7.3f, 0.2f, 9.6f}, true);
    int sensor = AddAttached(world, body, ColliderShape::Sphere(3.7f), {7.3f, 0.2f, 9.6f}, true);

    for (int step = 0; step < 5; ++step)
    {
        Vec3 at{7.3f + static_cast<float>(step) * 0.45f, 0.2f, 9.6f - static_cast<float>(step) * 0.3f};
        world.MoveBodyPosition(body, at);
        world.Step(STEP);
        std::set<std::pair<int, int>> expected;
        for (int t : tiles)
            if (world.ColliderWorldShape(t).OverlapsSphere(at, 3.7f))
                expected.insert(std::minmax(t, sensor));
        ASSERT_GT(expected.size(), 30u);
        EXPECT_EQ(Pairs(world), expected) << "step " << step;
    }
}

TEST(PhysicsWorldTriggers, DisabledStaticAndSameBodyPairsAreNotReported)
{
    PhysicsWorld world;
    int tileA = AddStatic(world, ColliderShape::Box({1, 1, 1}), {0, 0, 0}, true);
    int tileB =
        AddStatic(world, ColliderShape::Box({1, 1, 1}), {0.5f, 0, 0}, true); // overlaps A: both static
    int wall = AddStatic(world, ColliderShape::Box({1, 1, 1}), {0, 0, 0.4f}, false);
    int body = AddBody(world, {0, 0, 0}, true);
    int blade = AddAttached(world, body, ColliderShape::Box({0.5f, 0.1f, 0.5f}), {0, 0, 0}, true);
    int hull = AddAttached(world, body, ColliderShape::Sphere(0.4f), {0, 0, 0}, false);

    std::set<std::pair<int, int>> pairs = Pairs(world);
    EXPECT_TRUE(pairs.count(std::minmax(blade, tileA)));
    EXPECT_TRUE(pairs.count(std::minmax(blade, tileB)));
    EXPECT_TRUE(pairs.count(std::minmax(blade, wall))); // the blade is a trigger
    EXPECT_TRUE(pairs.count(std::minmax(hull, tileA))); // the tile is a trigger
    EXPECT_FALSE(pairs.count(std::minmax(hull, wall))); // two solids are a collision, not a trigger pair
    EXPECT_FALSE(pairs.count(std::minmax(tileA, tileB)));
    EXPECT_TRUE(pairs.count(std::minmax(hull, tileB)));
    EXPECT_FALSE(pairs.count(std::minmax(blade, hull))); // one body's own colliders
    EXPECT_EQ(pairs.size(), 5u);

    world.SetColliderEnabled(tileA, false);
    pairs = Pairs(world);
    EXPECT_FALSE(pairs.count(std::minmax(blade, tileA)));
    EXPECT_FALSE(pairs.count(std::minmax(hull, tileA)));
    world.SetColliderEnabled(tileA, true);
    world.SetBodyEnabled(body, false);
    EXPECT_TRUE(Pairs(world).empty());
}

TEST(PhysicsWorldTriggers, TwoBodiesPairOnceAndOnlyWithATrigger)
{
    PhysicsWorld world;
    int a = AddBody(world, {0, 0, 0}, false);
    int b = AddBody(world, {0.5f, 0, 0}, false);
    int gem = AddAttached(world, a, ColliderShape::Sphere(0.5f), {0, 0, 0}, true);
    int hullA = AddAttached(world, a, ColliderShape::Sphere(0.5f), {0, 0, 0}, false);
    int hullB = AddAttached(world, b, ColliderShape::Sphere(0.5f), {0.5f, 0, 0}, false);
    std::set<std::pair<int, int>> pairs = Pairs(world);
    EXPECT_EQ(pairs, (std::set<std::pair<int, int>>{std::minmax(gem, hullB)}));
    (void)hullA;
}

TEST(PhysicsWorldTriggers, CapsuleBladeAgainstTurnedBoxesUsesTheGeneralTest)
{
    PhysicsWorld world;
    int near = AddStatic(world, ColliderShape::Box({1, 1, 1}), {0, 0, 0}, true, 0, Quat::Euler(0, 45, 0));
    int far = AddStatic(world, ColliderShape::Box({1, 1, 1}), {0, 0, 2.4f}, true, 0, Quat::Euler(0, 45, 0));
    int body = AddBody(world, {0, 0, 0}, true);
    // Lying along z through the first tile, its cap 0.19 short of the second tile's corner.
    int blade = AddAttached(world, body, ColliderShape::Capsule(0.3f, 2.0f, 2), {0, 0, 0.5f}, true);
    std::set<std::pair<int, int>> pairs = Pairs(world);
    EXPECT_TRUE(pairs.count(std::minmax(blade, near)));
    EXPECT_FALSE(pairs.count(std::minmax(blade, far)));
}

TEST(PhysicsWorldQueries, SphereCastDownFromInsideATileReportsThatTileFirst)
{
    PhysicsWorld world;
    std::vector<int> tiles = Grid(world);
    int ground = AddStatic(world, ColliderShape::Box({40, 1, 40}), {10, -1.5f, 10}, false, 0);
    int under = tiles[static_cast<size_t>(5 * 20 + 3)]; // x 3, z 5
    std::vector<WorldHit> hits;
    world.SphereCastAll({3, 0.1f, 5}, 0.2f, Vec3::Down(), 10, ALL_LAYERS, true, hits);
    ASSERT_GE(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, under);
    EXPECT_FLOAT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[1].collider, ground);
    // The ground's top is at y -1; the sphere's bottom starts at -0.1.
    EXPECT_NEAR(hits[1].distance, 0.9f, 2e-3f);
    EXPECT_NEAR(hits[1].normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hits[1].point.y, -1.0f, 2e-3f);

    // Without triggers only the ground is left; with the tiles' layer only the tile.
    world.SphereCastAll({3, 0.1f, 5}, 0.2f, Vec3::Down(), 10, ALL_LAYERS, false, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, ground);
    world.SphereCastAll({3, 0.1f, 5}, 0.2f, Vec3::Down(), 10, 1u << 8, true, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, under);
}

TEST(PhysicsWorldQueries, FirstHitIsTheNearestAndSkipsWhatTheSphereStartsIn)
{
    PhysicsWorld world;
    int start = AddStatic(world, ColliderShape::Box({1, 1, 1}), {0, 0, 0}, true);
    int farther = AddStatic(world, ColliderShape::Box({1, 1, 1}), {6, 0, 0}, true);
    int nearer = AddStatic(world, ColliderShape::Box({1, 1, 1}), {3, 0, 0}, true);
    int otherLayer = AddStatic(world, ColliderShape::Box({1, 1, 1}), {1.5f, 0, 0}, true, 4);
    WorldHit hit;
    ASSERT_TRUE(world.SphereCast({0, 0, 0}, 0.4f, Vec3::Right(), 10, 1u, true, hit));
    EXPECT_EQ(hit.collider, nearer);
    EXPECT_NEAR(hit.distance, 2.1f, 2e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);

    std::vector<WorldHit> all;
    world.SphereCastAll({0, 0, 0}, 0.4f, Vec3::Right(), 10, 1u, true, all);
    std::vector<int> order;
    for (const WorldHit& h : all)
        order.push_back(h.collider);
    EXPECT_EQ(order, (std::vector<int>{start, nearer, farther}));

    // The mask is what keeps the nearer tile on layer 4 out.
    ASSERT_TRUE(world.SphereCast({0, 0, 0}, 0.4f, Vec3::Right(), 10, ALL_LAYERS, true, hit));
    EXPECT_EQ(hit.collider, otherLayer);
    // Out of reach, and ignoring triggers.
    EXPECT_FALSE(world.SphereCast({0, 0, 0}, 0.4f, Vec3::Right(), 2.0f, 1u, true, hit));
    EXPECT_FALSE(world.SphereCast({0, 0, 0}, 0.4f, Vec3::Right(), 10, ALL_LAYERS, false, hit));
}

TEST(PhysicsWorldQueries, OverlapSphereSeesMovedAndNewCollidersAtOnce)
{
    PhysicsWorld world;
    int tile = AddStatic(world, ColliderShape::Box({1, 1, 1}), {0, 0, 0}, true);
    std::vector<int> found;
    world.OverlapSphere({5, 0, 0}, 0.6f, ALL_LAYERS, true, found);
    EXPECT_TRUE(found.empty());
    world.SetColliderPose(tile, {5, 0, 0.9f}, {}, Vec3::One());
    int fresh = AddStatic(world, ColliderShape::Sphere(0.5f), {5.5f, 0, -0.5f}, false);
    world.OverlapSphere({5, 0, 0}, 0.6f, ALL_LAYERS, true, found);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<int>{tile, fresh}));
    world.RemoveCollider(fresh);
    world.OverlapSphere({5, 0, 0}, 0.6f, ALL_LAYERS, true, found);
    EXPECT_EQ(found, (std::vector<int>{tile}));
}

TEST(PhysicsWorldBodies, ImpulseChangesTheVelocityAtOnce)
{
    PhysicsWorld world;
    int body = AddBody(world, {0, 5, 0}, false, true);
    AddAttached(world, body, ColliderShape::Sphere(0.2f), {0, 5, 0}, false);
    world.AddBodyForce(body, {7, 3, 0}, ForceMode::Impulse);
    Vec3 v = world.BodyVelocity(body);
    EXPECT_FLOAT_EQ(v.x, 7.0f);
    EXPECT_FLOAT_EQ(v.y, 3.0f);
    EXPECT_FLOAT_EQ(v.z, 0.0f);

    world.SetBodyMass(body, 2.0f);
    world.SetBodyVelocity(body, {});
    world.AddBodyForce(body, {7, 3, 0}, ForceMode::Impulse);
    EXPECT_FLOAT_EQ(world.BodyVelocity(body).x, 3.5f);
}

TEST(PhysicsWorldBodies, ContinuousForceActsOverTheStep)
{
    PhysicsWorld world;
    int body = AddBody(world, {0, 0, 0}, false, false);
    world.SetBodyMass(body, 2.0f);
    world.AddBodyForce(body, {10, 0, 0}, ForceMode::Force);
    EXPECT_FLOAT_EQ(world.BodyVelocity(body).x, 0.0f);
    world.Step(STEP);
    EXPECT_NEAR(world.BodyVelocity(body).x, 10.0f / 2.0f * STEP, 1e-6f);
    world.Step(STEP); // the force was for one step only
    EXPECT_NEAR(world.BodyVelocity(body).x, 10.0f / 2.0f * STEP, 1e-6f);
}

TEST(PhysicsWorldBodies, MoveToPositionEndsWhereItWasSent)
{
    for (bool kinematic : {true, false})
    {
        PhysicsWorld world;
        int body = AddBody(world, {0, 0, 0}, kinematic, false);
        int blade = AddAttached(world, body, ColliderShape::Box({1, 0.1f, 0.2f}), {0, 0.5f, 1}, true);
        Vec3 target;
        for (int i = 1; i <= 20; ++i)
        {
            target = {static_cast<float>(i) * 0.1f, 0, static_cast<float>(i) * -0.05f};
            world.MoveBodyPosition(body, target);
            world.Step(STEP);
            Vec3 p = world.BodyPosition(body);
            EXPECT_FLOAT_EQ(p.x, target.x) << (kinematic ? "kinematic" : "dynamic") << " step " << i;
            EXPECT_FLOAT_EQ(p.y, target.y);
            EXPECT_FLOAT_EQ(p.z, target.z);
        }
        Vec3 c = world.ColliderWorldShape(blade).center;
        EXPECT_NEAR(c.x, target.x, 1e-5f);
        EXPECT_NEAR(c.y, 0.5f, 1e-5f);
        EXPECT_NEAR(c.z, target.z + 1.0f, 1e-5f);
    }
}

TEST(PhysicsWorldBodies, DynamicBodyFallsAndRestsOnTheGround)
{
    PhysicsWorld world;
    AddStatic(world, ColliderShape::Box({20, 1, 20}), {0, -0.5f, 0}, false);
    int body = AddBody(world, {0, 3, 0}, false, true);
    AddAttached(world, body, ColliderShape::Sphere(0.5f), {0, 3, 0}, false);
    for (int i = 0; i < 150; ++i)
        world.Step(STEP);
    EXPECT_NEAR(world.BodyPosition(body).y, 0.5f, 0.05f);
    EXPECT_NEAR(world.BodyVelocity(body).y, 0.0f, 0.05f);
}

TEST(PhysicsWorldBodies, KinematicBodyPushesADynamicOne)
{
    PhysicsWorld world;
    int pusher = AddBody(world, {-2, 0, 0}, true);
    AddAttached(world, pusher, ColliderShape::Box({1, 1, 1}), {-2, 0, 0}, false);
    int crate = AddBody(world, {0, 0, 0}, false, false);
    AddAttached(world, crate, ColliderShape::Box({1, 1, 1}), {0, 0, 0}, false);
    for (int i = 1; i <= 50; ++i)
    {
        world.MoveBodyPosition(pusher, {-2.0f + static_cast<float>(i) * 0.05f, 0, 0});
        world.Step(STEP);
    }
    EXPECT_GT(world.BodyPosition(crate).x, 1.0f);
}

TEST(PhysicsWorldBodies, RemovedBodyLeavesItsCollidersWhereTheyAre)
{
    PhysicsWorld world;
    int body = AddBody(world, {0, 0, 0}, true);
    int c = AddAttached(world, body, ColliderShape::Sphere(0.5f), {1, 0, 0}, true);
    world.MoveBodyPosition(body, {0, 0, 3});
    world.Step(STEP);
    world.RemoveBody(body);
    EXPECT_EQ(world.ColliderBody(c), -1);
    std::vector<int> found;
    world.OverlapSphere({1, 0, 3}, 0.1f, ALL_LAYERS, true, found);
    EXPECT_EQ(found, (std::vector<int>{c}));
}

} // namespace
