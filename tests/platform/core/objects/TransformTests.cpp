/*
 * Checks placement through parent chains, and the queue that reports watched transforms whose
 * placement changed. Placement tests work out world and local values by hand and compare them
 * within a tolerance. Queue tests call Take, which hands over the list and empties it, so setup
 * changes must be taken out before the move under test.
 */
#include "platform/core/objects/Transform.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace
{
// Compares each axis within a tolerance, since rotations leave small rounding errors that an exact
// comparison would trip over.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST(Transform, ChildWorldPlacementFollowsParentTranslationRotationAndScale)
{
    TestSupport::TestEngine engine;
    Transform& parent = engine->CreateObject("parent").GetTransform();
    Transform& child = engine->CreateObject("child").GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(Quat::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    child.SetParent(&parent, false);
    child.SetLocalPosition({0, 0, 1});
    // Scale first, then rotation, then translation: (0,0,1) becomes (0,0,2), the quarter turn
    // about y makes it (2,0,0), and adding (10,0,0) gives (12,0,0).
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
    child.SetPosition({10, 4, 0});
    // The way back: the world offset (0,4,0) is not changed by a turn about y, and dividing by the
    // scale of 2 gives (0,2,0).
    ExpectNear(child.LocalPosition(), {0, 2, 0});
    ExpectNear(parent.InverseTransformPoint(child.Position()), child.LocalPosition());
}

TEST(Transform, ReparentingKeepsTheWorldPlacementWhenAsked)
{
    TestSupport::TestEngine engine;
    Transform& a = engine->CreateObject("a").GetTransform();
    Transform& b = engine->CreateObject("b").GetTransform();
    Transform& c = engine->CreateObject("c").GetTransform();
    a.SetPosition({1, 2, 3});
    b.SetPosition({-5, 0, 0});
    b.SetRotation(Quat::Euler(0, 45, 0));
    c.SetPosition({4, 4, 4});
    // Without a second argument the world placement is kept and the local one recomputed; the test
    // above passes false to keep the local values.
    c.SetParent(&a);
    ExpectNear(c.Position(), {4, 4, 4});
    c.SetParent(&b);
    ExpectNear(c.Position(), {4, 4, 4});
    EXPECT_EQ(a.ChildCount(), 0);
    EXPECT_EQ(b.GetChild(0), &c);
    a.SetParent(&c);
    // By now a hangs below c, so making a the parent of c would close a loop. The call leaves c
    // under b.
    c.SetParent(&a); // would be a cycle: refused
    EXPECT_EQ(c.Parent(), &b);
}

TEST(Transform, RotateTurnsAboutOwnAxesAndLookAtFacesTheTarget)
{
    TestSupport::TestEngine engine;
    Transform& t = engine->CreateObject("t").GetTransform();
    t.Rotate({0, 1, 0}, 90);
    ExpectNear(t.Forward(), {1, 0, 0});
    t.Rotate({1, 0, 0}, 90); // own x axis now points along world -z
    ExpectNear(t.Forward(), {0, -1, 0});
    t.SetRotation(Quat::Identity());
    t.SetPosition({0, 10, 0});
    t.LookAt({0, 0, 10});
    // The target lies at (0,-10,10) from the transform, which has this direction at length one.
    ExpectNear(t.Forward(), Vec3(0, -1, 1).Normalized());
    EXPECT_GT(t.Up().y, 0.0f);
}

TEST(Transform, FindFollowsNamePathsAndWatchedChangesAreQueuedOnce)
{
    TestSupport::TestEngine engine;
    Transform& root = engine->CreateObject("root").GetTransform();
    Transform& mid = engine->CreateObject("mid").GetTransform();
    Transform& leaf = engine->CreateObject("leaf").GetTransform();
    mid.SetParent(&root);
    leaf.SetParent(&mid);
    EXPECT_EQ(root.Find("mid/leaf"), &leaf);
    // A name is matched against direct children only, so a grandchild needs its full path.
    EXPECT_EQ(root.Find("leaf"), nullptr);
    EXPECT_EQ(GameObject::Find("root/mid/leaf"), &leaf.GetGameObject());
    engine->ChangedTransforms().Take();
    leaf.SetWatched(true);
    root.SetPosition({1, 0, 0});
    // Both moves shift the leaf, yet it must appear once in the list.
    mid.SetPosition({2, 0, 0});
    std::vector<Transform*> changed = engine->ChangedTransforms().Take();
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], &leaf);
    mid.GetGameObject().SetActive(false);
    EXPECT_EQ(engine->ChangedTransforms().Take().size(), 1u) << "activation changes are reported too";
}

TEST(Transform, ARootMovedEveryStepReachesEveryChangeBelowItThatWasTakenClearedOrAddedSince)
{
    // A moved root skips what below it is marked and queued already: each way of undoing that must show.
    TestSupport::TestEngine engine;
    Transform& root = engine->CreateObject("root").GetTransform();
    Transform& arm = engine->CreateObject("arm").GetTransform();
    Transform& blade = engine->CreateObject("blade").GetTransform();
    Transform& lamp = engine->CreateObject("lamp").GetTransform();
    arm.SetParent(&root);
    blade.SetParent(&arm);
    lamp.SetParent(&root);
    blade.SetWatched(true);
    // The second move finds the blade still queued from the first and must not add it again.
    root.SetPosition({1, 0, 0});
    root.SetPosition({2, 0, 0});
    EXPECT_EQ(engine->ChangedTransforms().Take(), std::vector<Transform*>{&blade});
    root.SetPosition({3, 0, 0});
    EXPECT_EQ(engine->ChangedTransforms().Take(), std::vector<Transform*>{&blade})
        << "queued again once taken";

    // The lamp is not watched, so only its changed flag can show that the root's move reached it.
    lamp.ClearChanged();
    root.SetPosition({4, 0, 0});
    EXPECT_TRUE(lamp.HasChanged()) << "marked again once cleared";
    engine->ChangedTransforms().Take();

    lamp.SetWatched(true);
    root.SetPosition({5, 0, 0});
    EXPECT_EQ(engine->ChangedTransforms().Take(), (std::vector<Transform*>{&blade, &lamp}))
        << "newly watched";

    Transform& extra = engine->CreateObject("extra").GetTransform();
    extra.SetWatched(true);
    engine->ChangedTransforms().Take();
    extra.ClearChanged();
    extra.SetParent(&arm);
    engine->ChangedTransforms().Take();
    // Attaching marks and queues the new child by itself. Emptying the queue and clearing the flag
    // leaves the root's move as the only possible cause of what follows.
    extra.ClearChanged();
    root.SetPosition({6, 0, 0});
    EXPECT_TRUE(extra.HasChanged()) << "a child added since";
    // The order follows the hierarchy and not the time of watching: both children of the arm come
    // before the lamp.
    EXPECT_EQ(engine->ChangedTransforms().Take(), (std::vector<Transform*>{&blade, &extra, &lamp}));
}
