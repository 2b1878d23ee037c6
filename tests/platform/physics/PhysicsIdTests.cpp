// The physics world's ids: an id of a removed collider or body is refused at every call, with an
// error in the log, and never reaches what took its slot afterwards.
#include "platform/core/runtime/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/support/PhysicsIdPrint.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Platform;

namespace
{

// Every bit is set, so no query here leaves a collider out because of its layer.
constexpr uint32_t ALL_LAYERS = 0xffffffffu;

// Adds a trigger box of edge 1, which the bounds checks below read back as extents of 0.5. Without
// a `body` argument the id is null and the collider is static.
ColliderId AddBox(PhysicsWorld& world, Vec3 position, BodyId body = {})
{
    ColliderDesc d;
    d.shape = ColliderShape::Box({1, 1, 1});
    d.position = position;
    d.isTrigger = true;
    d.body = body;
    return world.AddCollider(d);
}

// Gravity is off and the body is kinematic, so the tests can expect it to stay at its exact
// position until a call moves it.
BodyId AddKinematic(PhysicsWorld& world, Vec3 position)
{
    BodyDesc b;
    b.position = position;
    b.isKinematic = true;
    b.useGravity = false;
    return world.AddBody(b);
}

/// The refusals are expected here: they go to the captured log, not to stderr.
class PhysicsIds : public ::testing::Test
{
protected:
    void SetUp() override { Log::SetEchoToStderr(false); }
    // The echo switch is set through a static call and would outlast the test, so it is put back
    // for the tests that follow.
    void TearDown() override { Log::SetEchoToStderr(true); }
};

/// A world where collider `stale` was removed and `fresh` took its slot.
struct ReusedColliderSlot
{
    PhysicsWorld world;
    ColliderId stale;
    ColliderId fresh;

    // The removal has to come before the second add, or the first slot would still be taken.
    // `fresh` stands at x = 5, away from the old place at 0, so a position tells which of the two
    // a call reached.
    ReusedColliderSlot()
    {
        stale = AddBox(world, {0, 0, 0});
        world.RemoveCollider(stale);
        fresh = AddBox(world, {5, 0, 0});
    }
};

TEST_F(PhysicsIds, ASlotReusedByANewColliderGivesItAnIdThatDiffersFromTheOldOne)
{
    ReusedColliderSlot w;
    // This is the premise of the test: with equal indexes, only the other part of the id can tell
    // the two apart.
    EXPECT_EQ(w.fresh.index, w.stale.index) << "the test needs the slot to be reused";
    EXPECT_NE(w.fresh, w.stale);
    EXPECT_FALSE(w.fresh.IsNull());
    EXPECT_TRUE(ColliderId{}.IsNull());
}

// Frees and refills one slot 70000 times. Each new id is compared with its direct predecessor
// only, the one a caller could still be holding from the last removal.
TEST_F(PhysicsIds, ASlotReusedPastTheLastGenerationStillGivesLiveIdsAndRefusesOldOnes)
{
    PhysicsWorld world;
    ColliderId first = AddBox(world, {0, 0, 0});
    ColliderId previous = first;
    for (int i = 0; i < 70000; ++i)
    {
        world.RemoveCollider(previous);
        ColliderId next = AddBox(world, {0, 0, 0});
        ASSERT_EQ(next.index, first.index);
        ASSERT_FALSE(next.IsNull()) << "reuse " << i;
        ASSERT_NE(next, previous) << "reuse " << i;
        previous = next;
    }
    LogCapture log;
    // The index is that of a live slot, but the second field is 0, and that alone makes the id
    // null. The call must be refused, so the live collider keeps layer 0 instead of getting 5.
    world.SetColliderLayer(ColliderId{first.index, 0}, 5);
    EXPECT_EQ(log.Count(LogLevel::Error, "a null id names nothing"), 1);
    EXPECT_EQ(world.ColliderLayer(previous), 0);
}

TEST_F(PhysicsIds, EveryColliderCallWithAStaleIdIsRefusedAndLeavesTheNewColliderAlone)
{
    struct Case
    {
        // This text becomes part of the expected log message, so it must match the method's name
        // exactly.
        const char* call;
        std::function<void(PhysicsWorld&, ColliderId)> run;
    };
    // Each call asks for something the new collider does not have: another pose, a sphere,
    // disabled, not a trigger, layer 7 or removal. A call that got through would therefore show in
    // one of the checks below.
    const std::vector<Case> cases = {
        {"SetColliderPose",
         [](PhysicsWorld& w, ColliderId id) {
             w.SetColliderPose(id, {9, 9, 9}, {}, {3, 3, 3});
         }},
        {"SetColliderShape",
         [](PhysicsWorld& w, ColliderId id) { w.SetColliderShape(id, ColliderShape::Sphere(4)); }},
        {"SetColliderEnabled", [](PhysicsWorld& w, ColliderId id) { w.SetColliderEnabled(id, false); }},
        {"SetColliderTrigger", [](PhysicsWorld& w, ColliderId id) { w.SetColliderTrigger(id, false); }},
        {"SetColliderLayer", [](PhysicsWorld& w, ColliderId id) { w.SetColliderLayer(id, 7); }},
        {"RemoveCollider", [](PhysicsWorld& w, ColliderId id) { w.RemoveCollider(id); }},
    };
    for (const Case& c : cases)
    {
        // Each case gets a world of its own, so one case cannot spoil the next. The log capture
        // starts after the slot was reused and holds only what the stale call writes.
        ReusedColliderSlot w;
        LogCapture log;
        c.run(w.world, w.stale);
        EXPECT_EQ(log.Count(LogLevel::Error, std::string("PhysicsWorld::") + c.call + ": collider id"), 1)
            << c.call;
        // Catches a `RemoveCollider` that took the newcomer out of the slot.
        EXPECT_EQ(w.world.ColliderCount(), 1u) << c.call;
        EXPECT_TRUE(w.world.ColliderEnabled(w.fresh)) << c.call;
        EXPECT_TRUE(w.world.ColliderIsTrigger(w.fresh)) << c.call;
        EXPECT_EQ(w.world.ColliderLayer(w.fresh), 0) << c.call;
        EXPECT_EQ(w.world.ColliderLocalShape(w.fresh).kind, ShapeKind::Box) << c.call;
        Bounds b = w.world.ColliderBounds(w.fresh);
        // A pose that got through would have put the centre at 9.
        EXPECT_FLOAT_EQ(b.center.x, 5.0f) << c.call;
        EXPECT_FLOAT_EQ(b.extents.x, 0.5f) << c.call;
        std::vector<ColliderId> found;
        // Asks by place instead of by id, so the collider must also still be found by spatial
        // queries where it was added.
        w.world.OverlapSphere({5, 0, 0}, 0.1f, ALL_LAYERS, true, found);
        EXPECT_EQ(found, std::vector<ColliderId>{w.fresh}) << c.call;
    }
}

TEST_F(PhysicsIds, GettersAnswerNothingForAStaleOrNullColliderId)
{
    ReusedColliderSlot w;
    // The getters answer 0 for a refused id, which is also the layer of a new collider. With layer
    // 3 on the live one, an answer of 0 proves that it was not read.
    w.world.SetColliderLayer(w.fresh, 3);
    // Three ways to name nothing: a removed collider, the null id, and a slot number far beyond
    // the one slot this world has used.
    for (ColliderId id : {w.stale, ColliderId{}, ColliderId{999, 1}})
    {
        LogCapture log;
        EXPECT_FALSE(w.world.ColliderEnabled(id));
        EXPECT_FALSE(w.world.ColliderIsTrigger(id));
        EXPECT_EQ(w.world.ColliderLayer(id), 0);
        EXPECT_EQ(w.world.ColliderUser(id), nullptr);
        EXPECT_TRUE(w.world.ColliderBody(id).IsNull());
        EXPECT_FLOAT_EQ(w.world.ColliderWorldShape(id).center.x, 0.0f);
        // The six getters above log one refusal each.
        EXPECT_EQ(log.Count(LogLevel::Error, "names no live collider"), 6) << "slot " << id.index;
    }
}

TEST_F(PhysicsIds, AStaleBodyIdMovesNoBodyAndAttachesNothing)
{
    PhysicsWorld world;
    BodyId stale = AddKinematic(world, {0, 0, 0});
    world.RemoveBody(stale);
    BodyId fresh = AddKinematic(world, {10, 0, 0});
    ASSERT_EQ(fresh.index, stale.index);
    ColliderId tile = AddBox(world, {20, 0, 0});

    // Seven refusals are expected: the six calls on existing things and the attempt to add a box
    // to the stale body. The stale getters further down run after the count and do not enter it.
    LogCapture log;
    world.MoveBodyPosition(stale, {3, 0, 0});
    world.SetBodyPose(stale, {4, 0, 0}, {});
    world.SetBodyKinematic(stale, false);
    world.SetBodyEnabled(stale, false);
    world.SetColliderBody(tile, stale);
    world.RemoveBody(stale);
    EXPECT_TRUE(AddBox(world, {0, 0, 0}, stale).IsNull()) << "a collider for a stale body is not added";
    // A move that had wrongly reached the new body would be carried out by the step and take it
    // away from x = 10.
    world.Step(0.02f);

    EXPECT_EQ(log.Count(LogLevel::Error, "names no live body"), 7);
    EXPECT_FLOAT_EQ(world.BodyPosition(fresh).x, 10.0f);
    EXPECT_TRUE(world.BodyIsKinematic(fresh));
    EXPECT_TRUE(world.BodyEnabled(fresh));
    EXPECT_EQ(world.BodyCount(), 1u);
    // Only the tile counts; the refused box left nothing behind.
    EXPECT_EQ(world.ColliderCount(), 1u);
    EXPECT_TRUE(world.ColliderBody(tile).IsNull()) << "the tile stays static";
    EXPECT_FLOAT_EQ(world.BodyPosition(stale).x, 0.0f) << "a stale body reads as nothing";
    EXPECT_TRUE(world.BodyColliders(stale).empty());
}

TEST_F(PhysicsIds, IdsHandedOutByTheWorldNameWhatIsLiveNow)
{
    PhysicsWorld world;
    BodyId body = AddKinematic(world, {0, 0, 0});
    ColliderId blade = AddBox(world, {0, 0, 0}, body);
    EXPECT_EQ(world.ColliderBody(blade), body);
    EXPECT_EQ(world.BodyColliders(body), std::vector<ColliderId>{blade});
    // The step takes the blade from x = 0 to x = 1, where the tile is added afterwards, so the two
    // overlap when pairs are looked for.
    world.MoveBodyPosition(body, {1, 0, 0});
    world.Step(0.02f);
    EXPECT_EQ(world.MovedBodies(), std::vector<BodyId>{body});
    EXPECT_TRUE(world.ColliderMovedByStep(blade));
    Vec3 position;
    Quat rotation;
    world.BodyPose(body, position, rotation);
    EXPECT_FLOAT_EQ(position.x, 1.0f);
    ColliderId tile = AddBox(world, {1, 0, 0});
    EXPECT_FALSE(world.ColliderMovedByStep(tile)) << "a static collider";
    std::vector<TriggerPair> pairs;
    world.FindTriggerPairs(pairs);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].a, blade);
    EXPECT_EQ(pairs[0].b, tile);

    // The blade goes and a new collider takes its slot: the pair names the newcomer.
    world.RemoveCollider(blade);
    ColliderId newBlade = AddBox(world, {1, 0, 0}, body);
    ASSERT_EQ(newBlade.index, blade.index);
    EXPECT_FALSE(world.ColliderMovedByStep(blade)) << "the old id reads as nothing";
    world.FindTriggerPairs(pairs);
    // The same vector is passed a second time and still holds one pair, so the call replaces the
    // old contents instead of appending.
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].a, newBlade);
    WorldHit hit;
    // The new blade and the tile fill the same space, so the cast from above may name either one,
    // but not the removed blade.
    ASSERT_TRUE(world.SphereCast({1, 5, 0}, 0.1f, Vec3::Down(), 10, ALL_LAYERS, true, hit));
    EXPECT_NE(hit.collider, blade) << "a hit names the collider that is there now";
    EXPECT_TRUE(hit.collider == newBlade || hit.collider == tile);

    // A body that takes the slot of one the last step placed was not placed by it.
    world.RemoveBody(body);
    // No step runs between the removal and this add, so the record of moved bodies is still the
    // one made for the old body.
    BodyId next = AddKinematic(world, {1, 0, 0});
    ASSERT_EQ(next.index, body.index);
    ColliderId onNext = AddBox(world, {1, 0, 0}, next);
    EXPECT_FALSE(world.ColliderMovedByStep(onNext));
}

} // namespace
