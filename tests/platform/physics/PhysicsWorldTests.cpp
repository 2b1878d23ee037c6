// The physics backend on its own: trigger pairs, queries and bodies, without scene objects.
#include "platform/physics/PhysicsWorld.h"
#include "tests/support/PhysicsIdPrint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

using namespace Platform;

namespace
{

// Drives PhysicsWorld directly through descriptors and ids and compares its answers with results
// reached another way: by arithmetic, by testing each tile's shape in turn, or by asking a second
// world. The helpers fill a descriptor and return the id, which the later calls take. Where a body
// moves, the order is MoveBodyPosition, then Step, then the query, because the step carries out
// the move. Changes made directly to colliders have to show in the next query without a step.
constexpr float STEP = 0.02f;
constexpr uint32_t ALL_LAYERS = 0xffffffffu;

// Leaving the descriptor's body unset is what makes the collider static.
ColliderId AddStatic(PhysicsWorld& world, ColliderShape shape, Vec3 position, bool trigger, int layer = 0,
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

// The position is where the collider stands in the world when attached, not an offset. A body at
// {0, 0, 0} with a sphere at {0, 0, 1} carries that sphere one unit ahead of itself in z from then
// on.
ColliderId AddAttached(PhysicsWorld& world, BodyId body, ColliderShape shape, Vec3 position, bool trigger)
{
    ColliderDesc d;
    d.shape = shape;
    d.position = position;
    d.isTrigger = trigger;
    d.body = body;
    return world.AddCollider(d);
}

// The mass is left at its default, which the impulse test shows to be 1. The body has no collider
// until AddAttached gives it one.
BodyId AddBody(PhysicsWorld& world, Vec3 position, bool kinematic, bool gravity = false)
{
    BodyDesc b;
    b.position = position;
    b.isKinematic = kinematic;
    b.useGravity = gravity;
    return world.AddBody(b);
}

// Turns the pairs into a set with the lower id first in each, so that tests need not care about
// the order of pairs or of the two ids in them. A set would hide a pair reported twice, so a
// failed insert is itself counted as a test failure.
std::set<std::pair<ColliderId, ColliderId>> Pairs(PhysicsWorld& world)
{
    std::vector<TriggerPair> pairs;
    world.FindTriggerPairs(pairs);
    std::set<std::pair<ColliderId, ColliderId>> out;
    for (const TriggerPair& p : pairs)
    {
        // Holds references into p, which is fine here because the ids are copied into the set
        // within the same pass of the loop.
        auto key = std::minmax(p.a, p.b);
        EXPECT_TRUE(out.insert({key.first, key.second}).second)
            << "pair reported twice: " << p.a.index << ", " << p.b.index;
    }
    return out;
}

/// A 20 x 20 grid of unit trigger tiles, one unit apart, at y = 0.
std::vector<ColliderId> Grid(PhysicsWorld& world, int layer = 8)
{
    // Filled row by row, so the tile at (x, z) has index z * 20 + x; tests rely on this to pick
    // one. Each tile is also turned about y by an angle from 0 to 89 degrees. For x 3, z 5 it is
    // (111 + 55) % 90 = 76. The varied angles make the overlap test deal with turned boxes and not
    // just with aligned ones.
    std::vector<ColliderId> tiles;
    for (int z = 0; z < 20; ++z)
        for (int x = 0; x < 20; ++x)
            tiles.push_back(AddStatic(world, ColliderShape::Box({0.9f, 0.9f, 0.9f}), {float(x), 0, float(z)},
                                      true, layer, Quat::Euler(0, float((x * 37 + z * 11) % 90), 0)));
    return tiles;
}

/// Moves the body's sphere of `radius` to `at`, steps, and lists the pairs it should make with `tiles`.
std::set<std::pair<ColliderId, ColliderId>> StepAndListTilesUnder(PhysicsWorld& world, BodyId body,
                                                                  ColliderId sphere, Vec3 at, float radius,
                                                                  const std::vector<ColliderId>& tiles)
{
    world.MoveBodyPosition(body, at);
    world.Step(STEP);
    // Asks every listed tile in turn, without the world's own search for pairs, so that the result
    // can serve as a check on that search. It holds for a sphere centred on its body, because `at`
    // is used both as the body's target and as the sphere's centre.
    std::set<std::pair<ColliderId, ColliderId>> expected;
    for (ColliderId t : tiles)
        if (world.ColliderWorldShape(t).OverlapsSphere(at, radius))
            expected.insert(std::minmax(t, sphere));
    return expected;
}

TEST(PhysicsWorldTriggers, SearchSphereReportsExactlyTheTilesItOverlaps)
{
    PhysicsWorld world;
    std::vector<ColliderId> tiles = Grid(world);
    BodyId body = AddBody(world, {7.3f, 0.2f, 9.6f}, true);
    ColliderId sensor = AddAttached(world, body, ColliderShape::Sphere(3.7f), {7.3f, 0.2f, 9.6f}, true);

    for (int step = 0; step < 5; ++step)
    {
        // The sensor starts at its first place and then shifts by 0.45 in x and -0.3 in z each
        // step, ending at x 9.1, z 8.4. With a radius of 3.7 it stays inside the field.
        Vec3 at{7.3f + static_cast<float>(step) * 0.45f, 0.2f, 9.6f - static_cast<float>(step) * 0.3f};
        std::set<std::pair<ColliderId, ColliderId>> expected =
            StepAndListTilesUnder(world, body, sensor, at, 3.7f, tiles);
        // Makes sure there is something to compare: two empty sets would be equal as well.
        ASSERT_GT(expected.size(), 30u);
        EXPECT_EQ(Pairs(world), expected) << "step " << step;
    }
}

TEST(PhysicsWorldTriggers, AMowerCreepingOverTheFieldSeesTilesAddedMovedAndRemovedUnderIt)
{
    // A blade moving a little each step is served from the static leaves listed near it: tiles
    // that come, move or go under it must show at once, and the ones it leaves behind must not.
    PhysicsWorld world;
    std::vector<ColliderId> tiles = Grid(world);
    const Vec3 start{4.2f, 0.2f, 5.1f};
    const BodyId body = AddBody(world, start, true);
    const ColliderId blade = AddAttached(world, body, ColliderShape::Sphere(1.5f), start, true);
    for (int step = 0; step < 60; ++step)
    {
        const float t = static_cast<float>(step);
        // Small moves with a slight wobble in z. The last step is at about x 9.51, z 8.09, so the
        // blade has tiles around it for the whole way.
        const Vec3 at{start.x + t * 0.09f, 0.2f, start.z + t * 0.05f + 0.02f * static_cast<float>(step % 3)};
        if (step == 12) // a tile appears right in front of the blade
            tiles.push_back(
                AddStatic(world, ColliderShape::Box({0.9f, 0.9f, 0.9f}), at + Vec3{1.2f, 0, 0}, true));
        if (step == 20) // a tile under the blade is taken away
        {
            // At step 20 the blade is at about x 6.0, z 6.14, which rounds to index 6 * 20 + 6 =
            // 126. The tile added at step 12 sits at the end of the list, so it does not disturb
            // this reckoning.
            const auto under = tiles.begin() + std::lround(at.z) * 20 + std::lround(at.x);
            // The id has to be read before the erase below, which makes the iterator invalid. The
            // erase shifts the later tiles down but leaves the added tile last, as step 30 needs.
            world.RemoveCollider(*under);
            tiles.erase(under);
        }
        if (step == 30) // the added tile moves next to the blade again
            world.SetColliderPose(tiles.back(), at + Vec3{0, 0, -1.3f}, Quat{}, {1, 1, 1});
        std::set<std::pair<ColliderId, ColliderId>> expected =
            StepAndListTilesUnder(world, body, blade, at, 1.5f, tiles);
        ASSERT_GT(expected.size(), 4u);
        // Confirms that the added tile really is under the blade at these two steps. Otherwise a
        // missing tile could be absent from both sets and the comparison would still pass.
        if (step == 12 || step == 30)
        {
            EXPECT_TRUE(expected.count(std::minmax(tiles.back(), blade))) << "step " << step;
        }
        EXPECT_EQ(Pairs(world), expected) << "step " << step;
    }
}

TEST(PhysicsWorldTriggers, DisabledStaticAndSameBodyPairsAreNotReported)
{
    PhysicsWorld world;
    ColliderId tileA = AddStatic(world, ColliderShape::Box({1, 1, 1}), {0, 0, 0}, true);
    ColliderId tileB =
        AddStatic(world, ColliderShape::Box({1, 1, 1}), {0.5f, 0, 0}, true); // overlaps A: both static
    ColliderId wall = AddStatic(world, ColliderShape::Box({1, 1, 1}), {0, 0, 0.4f}, false);
    BodyId body = AddBody(world, {0, 0, 0}, true);
    ColliderId blade = AddAttached(world, body, ColliderShape::Box({0.5f, 0.1f, 0.5f}), {0, 0, 0}, true);
    // A solid on the same body as the trigger blade. It stands for the case where the tile, and
    // not the moving collider, is what makes the pair a trigger pair.
    ColliderId hull = AddAttached(world, body, ColliderShape::Sphere(0.4f), {0, 0, 0}, false);

    std::set<std::pair<ColliderId, ColliderId>> pairs = Pairs(world);
    EXPECT_TRUE(pairs.count(std::minmax(blade, tileA)));
    EXPECT_TRUE(pairs.count(std::minmax(blade, tileB)));
    EXPECT_TRUE(pairs.count(std::minmax(blade, wall))); // the blade is a trigger
    EXPECT_TRUE(pairs.count(std::minmax(hull, tileA))); // the tile is a trigger
    EXPECT_FALSE(pairs.count(std::minmax(hull, wall))); // two solids are a collision, not a trigger pair
    EXPECT_FALSE(pairs.count(std::minmax(tileA, tileB)));
    EXPECT_TRUE(pairs.count(std::minmax(hull, tileB)));
    EXPECT_FALSE(pairs.count(std::minmax(blade, hull))); // one body's own colliders
    // Three pairs for the blade (both tiles and the wall) and two for the hull (both tiles). The
    // total rules out any pair not named above.
    EXPECT_EQ(pairs.size(), 5u);

    world.SetColliderEnabled(tileA, false);
    pairs = Pairs(world);
    EXPECT_FALSE(pairs.count(std::minmax(blade, tileA)));
    EXPECT_FALSE(pairs.count(std::minmax(hull, tileA)));
    world.SetColliderEnabled(tileA, true);
    world.SetBodyEnabled(body, false);
    // With the body off, only static colliders are left, and these make no pairs with each other
    // even where they overlap.
    EXPECT_TRUE(Pairs(world).empty());
}

TEST(PhysicsWorldTriggers, ACollidersDisabledSpellsLeaveNoTraceAndItComesBackWhereItNowStands)
{
    PhysicsWorld world;
    ColliderDesc d;
    d.shape = ColliderShape::Box({1, 1, 1});
    d.position = {3, 0, 0};
    d.isTrigger = true;
    // Off from the start, so the world must cope with a collider that has never been live before
    // its first pose change.
    d.enabled = false;
    const ColliderId tile = world.AddCollider(d); // created switched off
    const BodyId body = AddBody(world, {0, 0, 0}, true);
    const ColliderId blade = AddAttached(world, body, ColliderShape::Sphere(0.5f), {0, 0, 0}, true);
    // Looks at the tile in two ways, by trigger pair and by a cast from x 6 towards negative x.
    // When the tile is off, the cast can still hit the blade behind it, so the collider has to be
    // compared and not just the result of the cast.
    auto seen = [&]
    {
        WorldHit hit;
        const bool cast = world.SphereCast({6, 0, 0}, 0.1f, -Vec3::Right(), 20.0f, ALL_LAYERS, true, hit);
        return std::make_pair(Pairs(world).count(std::minmax(blade, tile)) == 1,
                              cast && hit.collider == tile);
    };
    EXPECT_EQ(seen(), std::make_pair(false, false));
    // The tile now spans x 0.3 to 1.3 and the blade reaches 0.5, so they overlap. The tile's face
    // at 1.3 is also the first thing the cast meets. The pose must be kept while the collider is
    // off and take effect when it is switched on.
    world.SetColliderPose(tile, {0.8f, 0, 0}, {}, Vec3::One()); // moved while off: over the blade now
    world.SetColliderEnabled(tile, true);
    EXPECT_EQ(seen(), std::make_pair(true, true));
    // Off and on again before anything looks, twice over: one tile, reported once.
    world.SetColliderEnabled(tile, false);
    // No query runs between these switches, so the changes pile up. The duplicate check in Pairs
    // would fail if the tile were entered twice.
    world.SetColliderEnabled(tile, true);
    world.SetColliderEnabled(tile, false);
    world.SetColliderEnabled(tile, true);
    EXPECT_EQ(seen(), std::make_pair(true, true));
    world.SetColliderEnabled(tile, false);
    EXPECT_EQ(seen(), std::make_pair(false, false));
    // A body's collider the same way.
    world.SetColliderEnabled(tile, true);
    world.SetColliderEnabled(blade, false);
    EXPECT_FALSE(Pairs(world).count(std::minmax(blade, tile)));
    world.SetColliderEnabled(blade, true);
    // The body moves right after its blade is switched on, so the pair must be found at the new
    // place: the sphere now reaches x 0.8.
    world.MoveBodyPosition(body, {0.3f, 0, 0});
    world.Step(STEP);
    EXPECT_TRUE(Pairs(world).count(std::minmax(blade, tile)));
}

TEST(PhysicsWorldTriggers, ASwitchedOffColliderOnAMovingBodyIsWhereTheBodyIsOnceLookedAtOrSwitchedOn)
{
    PhysicsWorld world;
    const ColliderId tile = AddStatic(world, ColliderShape::Box({1, 1, 1}), {6, 0, 0}, true);
    const BodyId body = AddBody(world, {0, 0, 0}, true);
    // One unit from the body in z. This offset has to survive all the moves made while the
    // collider is off.
    const ColliderId sphere = AddAttached(world, body, ColliderShape::Sphere(0.5f), {0, 0, 1}, true);
    world.SetColliderEnabled(sphere, false);
    for (int step = 1; step <= 5; ++step)
    {
        world.MoveBodyPosition(body, {static_cast<float>(step), 0, 0});
        world.Step(STEP);
    }
    // The collider is still off, yet its bounds must be current: the body's {5, 0, 0} plus the
    // offset {0, 0, 1}.
    EXPECT_NEAR(Vec3::Distance(world.ColliderBounds(sphere).center, {5, 0, 1}), 0.0f, 1e-5f);
    world.MoveBodyPosition(body, {6, 0, -1});
    world.Step(STEP);
    // Here the collider is switched on without being looked at first, so switching it on must
    // itself bring it to {6, 0, -1} + {0, 0, 1} = {6, 0, 0}, the tile's centre.
    world.SetColliderEnabled(sphere, true);
    EXPECT_NEAR(Vec3::Distance(world.ColliderWorldShape(sphere).center, {6, 0, 0}), 0.0f, 1e-5f);
    EXPECT_TRUE(Pairs(world).count(std::minmax(sphere, tile)));
    // Left by its body while switched off: it stays where the body last had it.
    world.SetColliderEnabled(sphere, false);
    world.MoveBodyPosition(body, {9, 0, -1});
    world.Step(STEP);
    // The body is gone before the collider is seen again, so the place has to be worked out by the
    // time of removal: {9, 0, -1} plus the offset gives {9, 0, 0}.
    world.RemoveBody(body);
    world.SetColliderEnabled(sphere, true);
    EXPECT_NEAR(Vec3::Distance(world.ColliderWorldShape(sphere).center, {9, 0, 0}), 0.0f, 1e-5f);
}

TEST(PhysicsWorldTriggers, TwoBodiesPairOnceAndOnlyWithATrigger)
{
    PhysicsWorld world;
    BodyId a = AddBody(world, {0, 0, 0}, false);
    BodyId b = AddBody(world, {0.5f, 0, 0}, false);
    ColliderId gem = AddAttached(world, a, ColliderShape::Sphere(0.5f), {0, 0, 0}, true);
    ColliderId hullA = AddAttached(world, a, ColliderShape::Sphere(0.5f), {0, 0, 0}, false);
    ColliderId hullB = AddAttached(world, b, ColliderShape::Sphere(0.5f), {0.5f, 0, 0}, false);
    std::set<std::pair<ColliderId, ColliderId>> pairs = Pairs(world);
    // Of the three overlapping pairs, gem with hullA share a body and hullA with hullB are both
    // solid, which leaves one. No step is run, so the two dynamic bodies are not moved apart
    // before the check.
    EXPECT_EQ(pairs, (std::set<std::pair<ColliderId, ColliderId>>{std::minmax(gem, hullB)}));
    (void)hullA;
}

TEST(PhysicsWorldTriggers, CapsuleBladeAgainstTurnedBoxesUsesTheGeneralTest)
{
    PhysicsWorld world;
    ColliderId near =
        AddStatic(world, ColliderShape::Box({1, 1, 1}), {0, 0, 0}, true, 0, Quat::Euler(0, 45, 0));
    // Turned by 45 degrees, the box's corner points at the capsule: it lies at z 2.4 - 0.707 =
    // 1.693. The capsule is 2 long and centred at z 0.5, so it ends at 1.5.
    ColliderId far =
        AddStatic(world, ColliderShape::Box({1, 1, 1}), {0, 0, 2.4f}, true, 0, Quat::Euler(0, 45, 0));
    BodyId body = AddBody(world, {0, 0, 0}, true);
    // Lying along z through the first tile, its cap 0.19 short of the second tile's corner.
    ColliderId blade = AddAttached(world, body, ColliderShape::Capsule(0.3f, 2.0f, 2), {0, 0, 0.5f}, true);
    std::set<std::pair<ColliderId, ColliderId>> pairs = Pairs(world);
    EXPECT_TRUE(pairs.count(std::minmax(blade, near)));
    EXPECT_FALSE(pairs.count(std::minmax(blade, far)));
}

TEST(PhysicsWorldQueries, SphereCastDownFromInsideATileReportsThatTileFirst)
{
    PhysicsWorld world;
    std::vector<ColliderId> tiles = Grid(world);
    ColliderId ground = AddStatic(world, ColliderShape::Box({40, 1, 40}), {10, -1.5f, 10}, false, 0);
    // The list is in row order, so this is index 103. The sphere of radius 0.2 touches no other
    // tile: a neighbour's corner reaches at most 0.64 from its own centre, one unit away.
    ColliderId under = tiles[static_cast<size_t>(5 * 20 + 3)]; // x 3, z 5
    std::vector<WorldHit> hits;
    world.SphereCastAll({3, 0.1f, 5}, 0.2f, Vec3::Down(), 10, ALL_LAYERS, true, hits);
    ASSERT_GE(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, under);
    EXPECT_FLOAT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[1].collider, ground);
    // The ground's top is at y -1; the sphere's bottom starts at -0.1.
    EXPECT_NEAR(hits[1].distance, 0.9f, 2e-3f);
    // The normal points from the ground towards the sphere, against the direction of the cast.
    EXPECT_NEAR(hits[1].normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hits[1].point.y, -1.0f, 2e-3f);

    // Without triggers only the ground is left; with the tiles' layer only the tile.
    world.SphereCastAll({3, 0.1f, 5}, 0.2f, Vec3::Down(), 10, ALL_LAYERS, false, hits);
    // The same vector held the earlier hits, so a size of 1 shows that the call starts the list
    // afresh.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, ground);
    world.SphereCastAll({3, 0.1f, 5}, 0.2f, Vec3::Down(), 10, 1u << 8, true, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, under);
}

TEST(PhysicsWorldQueries, FirstHitIsTheNearestAndSkipsWhatTheSphereStartsIn)
{
    PhysicsWorld world;
    ColliderId start = AddStatic(world, ColliderShape::Box({1, 1, 1}), {0, 0, 0}, true);
    // Added before the nearer tile on purpose of the test: the order of creation is the reverse of
    // the order by distance, so a result in creation order would fail.
    ColliderId farther = AddStatic(world, ColliderShape::Box({1, 1, 1}), {6, 0, 0}, true);
    ColliderId nearer = AddStatic(world, ColliderShape::Box({1, 1, 1}), {3, 0, 0}, true);
    ColliderId otherLayer = AddStatic(world, ColliderShape::Box({1, 1, 1}), {1.5f, 0, 0}, true, 4);
    WorldHit hit;
    // The mask 1u stands for layer 0 alone. The nearer tile's face is at x 2.5 and the sphere's
    // front at 0.4, hence 2.1 below.
    ASSERT_TRUE(world.SphereCast({0, 0, 0}, 0.4f, Vec3::Right(), 10, 1u, true, hit));
    EXPECT_EQ(hit.collider, nearer);
    EXPECT_NEAR(hit.distance, 2.1f, 2e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);

    std::vector<WorldHit> all;
    world.SphereCastAll({0, 0, 0}, 0.4f, Vec3::Right(), 10, 1u, true, all);
    std::vector<ColliderId> order;
    for (const WorldHit& h : all)
        order.push_back(h.collider);
    // Unlike SphereCast, the call for all hits does report the tile the sphere starts in, and puts
    // it first because its distance is 0.
    EXPECT_EQ(order, (std::vector<ColliderId>{start, nearer, farther}));

    // The mask is what keeps the nearer tile on layer 4 out.
    ASSERT_TRUE(world.SphereCast({0, 0, 0}, 0.4f, Vec3::Right(), 10, ALL_LAYERS, true, hit));
    EXPECT_EQ(hit.collider, otherLayer);
    // Out of reach, and ignoring triggers.
    EXPECT_FALSE(world.SphereCast({0, 0, 0}, 0.4f, Vec3::Right(), 2.0f, 1u, true, hit));
    // All four tiles are triggers, so nothing is left to hit.
    EXPECT_FALSE(world.SphereCast({0, 0, 0}, 0.4f, Vec3::Right(), 10, ALL_LAYERS, false, hit));
}

TEST(PhysicsWorldQueries, ALookAheadRepeatedStepAfterStepFindsWhatAFreshOneFinds)
{
    // Two worlds with the same tiles, changed alike; in the second every cast comes after casts far
    // away, so none of them reuses what an earlier cast along nearly the same way listed.
    PhysicsWorld warm;
    PhysicsWorld cold;
    std::vector<ColliderId> tiles = Grid(warm);
    // Filled in the same order as the first world, so that both give out the same ids and hits can
    // be compared by id across the two.
    Grid(cold);
    std::vector<WorldHit> hits;
    std::vector<WorldHit> fresh;
    for (int step = 0; step < 40; ++step)
    {
        const float t = static_cast<float>(step);
        // At y 0.8 with radius 0.4 the sphere's bottom is at 0.4, a little below the tile tops at
        // 0.45, so the cast grazes the field and collects several tiles.
        const Vec3 from{3.0f + t * 0.11f, 0.8f, 4.0f + t * 0.07f};
        // A unit vector turning by 0.03 radians a step, so each cast runs nearly, but not quite,
        // along the one before.
        const Vec3 way{std::cos(t * 0.03f), 0.0f, std::sin(t * 0.03f)};
        if (step == 8) // a tile appears on the way
        {
            const ColliderShape tile = ColliderShape::Box({0.9f, 0.9f, 0.9f});
            tiles.push_back(AddStatic(warm, tile, from + way * 1.5f, true));
            // Checks that the two worlds still hand out equal ids after the change, which the
            // comparison of hits depends on.
            ASSERT_EQ(AddStatic(cold, tile, from + way * 1.5f, true), tiles.back());
        }
        if (step == 16) // and goes again
        {
            // The id stays in the list after the removal, so that the last check of each round can
            // look for it and expect not to find it.
            warm.RemoveCollider(tiles.back());
            cold.RemoveCollider(tiles.back());
        }
        warm.SphereCastAll(from, 0.4f, way, 4.0f, ALL_LAYERS, true, hits);
        // Six casts at x 100 to 200 and z -50, far outside the field, which spans about 0 to 19
        // both ways.
        for (int far = 0; far < 6; ++far)
            cold.SphereCastAll({100.0f + 20.0f * static_cast<float>(far), 0, -50}, 0.4f, Vec3::Forward(),
                               4.0f, ALL_LAYERS, true, fresh);
        cold.SphereCastAll(from, 0.4f, way, 4.0f, ALL_LAYERS, true, fresh);
        ASSERT_GT(hits.size(), 3u) << "step " << step;
        ASSERT_EQ(hits.size(), fresh.size()) << "step " << step;
        for (size_t i = 0; i < hits.size(); ++i)
        {
            EXPECT_EQ(hits[i].collider, fresh[i].collider) << "step " << step << ", hit " << i;
            // Compared exactly: reusing earlier work may save time but must not change a distance
            // even slightly.
            EXPECT_EQ(hits[i].distance, fresh[i].distance) << "step " << step << ", hit " << i;
        }
        // Before step 8 the last tile in the list is the field's far corner at (19, 19), well out
        // of the cast's reach of 4, so false is right for those steps too.
        const bool onTheWay = step >= 8 && step < 16;
        EXPECT_EQ(std::any_of(hits.begin(), hits.end(),
                              [&](const WorldHit& h) { return h.collider == tiles.back(); }),
                  onTheWay)
            << "step " << step;
    }
}

TEST(PhysicsWorldQueries, OverlapSphereSeesMovedAndNewCollidersAtOnce)
{
    PhysicsWorld world;
    ColliderId tile = AddStatic(world, ColliderShape::Box({1, 1, 1}), {0, 0, 0}, true);
    std::vector<ColliderId> found;
    world.OverlapSphere({5, 0, 0}, 0.6f, ALL_LAYERS, true, found);
    EXPECT_TRUE(found.empty());
    // From z 0.9 the box's face is at 0.4, within the search radius of 0.6, although its centre is
    // not.
    world.SetColliderPose(tile, {5, 0, 0.9f}, {}, Vec3::One());
    ColliderId fresh = AddStatic(world, ColliderShape::Sphere(0.5f), {5.5f, 0, -0.5f}, false);
    world.OverlapSphere({5, 0, 0}, 0.6f, ALL_LAYERS, true, found);
    // Puts the result in id order, in which the tile comes before the newer collider, so the
    // comparison does not depend on the order the query gives.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<ColliderId>{tile, fresh}));
    world.RemoveCollider(fresh);
    world.OverlapSphere({5, 0, 0}, 0.6f, ALL_LAYERS, true, found);
    EXPECT_EQ(found, (std::vector<ColliderId>{tile}));
}

TEST(PhysicsWorldBodies, ImpulseChangesTheVelocityAtOnce)
{
    PhysicsWorld world;
    BodyId body = AddBody(world, {0, 5, 0}, false, true);
    AddAttached(world, body, ColliderShape::Sphere(0.2f), {0, 5, 0}, false);
    world.AddBodyForce(body, {7, 3, 0}, ForceMode::Impulse);
    Vec3 v = world.BodyVelocity(body);
    // An impulse adds its value divided by the mass to the velocity. With the default mass of 1
    // this is the impulse itself. Gravity is on but has no part in it, as no step runs.
    EXPECT_FLOAT_EQ(v.x, 7.0f);
    EXPECT_FLOAT_EQ(v.y, 3.0f);
    EXPECT_FLOAT_EQ(v.z, 0.0f);

    world.SetBodyMass(body, 2.0f);
    // Without this reset the second impulse would add its 7 / 2 = 3.5 to the earlier 7.
    world.SetBodyVelocity(body, {});
    world.AddBodyForce(body, {7, 3, 0}, ForceMode::Impulse);
    EXPECT_FLOAT_EQ(world.BodyVelocity(body).x, 3.5f);
}

TEST(PhysicsWorldBodies, ContinuousForceActsOverTheStep)
{
    PhysicsWorld world;
    BodyId body = AddBody(world, {0, 0, 0}, false, false);
    world.SetBodyMass(body, 2.0f);
    world.AddBodyForce(body, {10, 0, 0}, ForceMode::Force);
    // A continuous force is stored and not applied at once, in contrast to an impulse.
    EXPECT_FLOAT_EQ(world.BodyVelocity(body).x, 0.0f);
    world.Step(STEP);
    // 10 / 2 is an acceleration of 5, and over 0.02 seconds that gives 0.1.
    EXPECT_NEAR(world.BodyVelocity(body).x, 10.0f / 2.0f * STEP, 1e-6f);
    world.Step(STEP); // the force was for one step only
    // Still 0.1: a force kept for the second step would have made it 0.2.
    EXPECT_NEAR(world.BodyVelocity(body).x, 10.0f / 2.0f * STEP, 1e-6f);
}

TEST(PhysicsWorldBodies, MoveToPositionEndsWhereItWasSent)
{
    // A dynamic body has to reach its target exactly as a kinematic one does, so both go through
    // the same checks, each in a new world.
    for (bool kinematic : {true, false})
    {
        PhysicsWorld world;
        BodyId body = AddBody(world, {0, 0, 0}, kinematic, false);
        ColliderId blade = AddAttached(world, body, ColliderShape::Box({1, 0.1f, 0.2f}), {0, 0.5f, 1}, true);
        // Declared outside the loop because the blade's place is checked against the last target,
        // {2, 0, -1}, after the loop ends.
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
        // The blade keeps its starting offset of {0, 0.5, 1}, so it ends at {2, 0.5, 0}. The
        // tolerance allows for small rounding errors over twenty steps.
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
    BodyId body = AddBody(world, {0, 3, 0}, false, true);
    AddAttached(world, body, ColliderShape::Sphere(0.5f), {0, 3, 0}, false);
    // 150 steps of 0.02 make 3 seconds, time for the fall and for the body to settle.
    for (int i = 0; i < 150; ++i)
        world.Step(STEP);
    // The ground's top is at y 0, so a sphere of radius 0.5 rests with its centre at 0.5. The
    // small tolerance leaves room for the contact to give a little.
    EXPECT_NEAR(world.BodyPosition(body).y, 0.5f, 0.05f);
    EXPECT_NEAR(world.BodyVelocity(body).y, 0.0f, 0.05f);
}

TEST(PhysicsWorldBodies, KinematicBodyPushesADynamicOne)
{
    PhysicsWorld world;
    BodyId pusher = AddBody(world, {-2, 0, 0}, true);
    AddAttached(world, pusher, ColliderShape::Box({1, 1, 1}), {-2, 0, 0}, false);
    BodyId crate = AddBody(world, {0, 0, 0}, false, false);
    AddAttached(world, crate, ColliderShape::Box({1, 1, 1}), {0, 0, 0}, false);
    for (int i = 1; i <= 50; ++i)
    {
        // Moves 0.05 a step from x -2 to 0.5. The pusher's front face starts at -1.5 and reaches
        // the crate's side at -0.5 after 20 steps, so it pushes for the other 30.
        world.MoveBodyPosition(pusher, {-2.0f + static_cast<float>(i) * 0.05f, 0, 0});
        world.Step(STEP);
    }
    // The pusher's front ends at x 1.0, which would put the centre of a crate in full contact at
    // 1.5. The looser bound accepts some overlap but not a crate left behind.
    EXPECT_GT(world.BodyPosition(crate).x, 1.0f);
}

TEST(PhysicsWorldBodies, RemovedBodyLeavesItsCollidersWhereTheyAre)
{
    PhysicsWorld world;
    BodyId body = AddBody(world, {0, 0, 0}, true);
    ColliderId c = AddAttached(world, body, ColliderShape::Sphere(0.5f), {1, 0, 0}, true);
    world.MoveBodyPosition(body, {0, 0, 3});
    world.Step(STEP);
    world.RemoveBody(body);
    EXPECT_TRUE(world.ColliderBody(c).IsNull());
    std::vector<ColliderId> found;
    // The collider stood one unit from the body in x, so the body's move to z 3 took it to {1, 0,
    // 3}. The search there shows that it is still in the world, now static, and did not fall back
    // to where it was added.
    world.OverlapSphere({1, 0, 3}, 0.1f, ALL_LAYERS, true, found);
    EXPECT_EQ(found, (std::vector<ColliderId>{c}));
}

} // namespace
