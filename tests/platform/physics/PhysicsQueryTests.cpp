// Physics queries against scene objects: casts, masks, triggers, scene data.
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/SceneLoader.h"
#include "tests/support/PhysicsTestScene.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Platform;
using namespace PhysicsTest;

namespace
{

// Builds objects with colliders in a test engine and questions them through the static Physics
// calls, so what is tested is the whole way from component and transform to the physics world and
// back to a collider or hit. Queries follow directly on a change, with no frame run between, so a
// change has to count at once. The one test that runs frames does so to show that a body stays
// where it is. The mask picks layer 8, where the Tile helper puts its objects unless told
// otherwise.
constexpr uint32_t TILE_LAYERS = 1u << 8;

// The test framework makes a new fixture object for each test, so each one starts with its own
// engine. That engine is already constructed when SetUp registers the component types, and the
// test body runs after both.
class PhysicsQueries : public ::testing::Test
{
protected:
    void SetUp() override { RegisterPhysicsComponents(); }
    TestSupport::TestEngine engine;
};

// Keeps the order of the hits, so comparing the result with a list checks the order as well as the
// names. Each hit must have a collider, since it is used without a null check.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits)
{
    std::vector<std::string> out;
    for (const RaycastHit& h : hits)
        out.push_back(h.collider->Name());
    return out;
}

TEST_F(PhysicsQueries, CastDownFromInsideATilePlacedThisFrameReportsThatTile)
{
    // As the field builder does: place tiles, then cast at once, no physics step between.
    for (int x = 0; x < 3; ++x)
        Tile(*engine, "Tile" + std::to_string(x), {float(x), 0, 0});
    GameObject& ground = engine->CreateObject("Ground");
    ground.GetTransform().SetPosition({0, -1, 0});
    ground.AddComponent<BoxCollider>().SetSize({20, 1, 20});

    // The sphere spans x 0.8 to 1.2, while the neighbouring tiles end at 0.5 and begin at 1.5. The
    // ground lies below within reach but is not on the masked layer.
    std::vector<RaycastHit> hits = Physics::SphereCastAll({1, 0, 0}, 0.2f, Vec3::Down(), 10, TILE_LAYERS,
                                                          QueryTriggerInteraction::Collide);
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"Tile1"}));
    // A cast that starts inside a collider reports exactly 0, so no tolerance is needed.
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[0].GetTransform(), &GameObject::Find("Tile1")->GetTransform());

    // Moved this frame as well: the cast sees the new place.
    GameObject::Find("Tile1")->GetTransform().SetPosition({5, 0, 0});
    hits = Physics::SphereCastAll({1, 0, 0}, 0.2f, Vec3::Down(), 10, TILE_LAYERS,
                                  QueryTriggerInteraction::Collide);
    EXPECT_TRUE(hits.empty());

    // With every layer, the ground below comes after the tile.
    hits = Physics::SphereCastAll({0, 0, 0}, 0.2f, Vec3::Down(), 10);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Tile0", "Ground"}));
    // The ground's top is at -1 + 0.5 = -0.5 and the sphere's bottom starts at -0.2, which leaves
    // 0.3 to travel.
    EXPECT_NEAR(hits[1].distance, 0.3f, 2e-3f);
}

TEST_F(PhysicsQueries, FirstHitIsTheNearestOnTheMaskedLayers)
{
    // The sphere starts inside this tile. SphereCast passes over it, whereas SphereCastAll reports
    // such a tile at distance 0.
    Tile(*engine, "Under", {0, 0, 0});
    Tile(*engine, "Far", {6, 0, 0});
    Tile(*engine, "Near", {3, 0, 0});
    Tile(*engine, "OtherLayer", {1.5f, 0, 0}, 4);
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0.2f, 0}, 0.4f, Vec3::Right(), hit, 10, TILE_LAYERS,
                                    QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->Name(), "Near");
    // The near tile's face is at x 2.5 and the sphere's front starts at 0.4, which gives 2.1.
    EXPECT_NEAR(hit.distance, 2.1f, 2e-3f);
    ASSERT_TRUE(Physics::SphereCast({0, 0.2f, 0}, 0.4f, Vec3::Right(), hit, 10, TILE_LAYERS | (1u << 4),
                                    QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->Name(), "OtherLayer");

    // Triggers left out: nothing but triggers here.
    EXPECT_FALSE(Physics::SphereCast({0, 0.2f, 0}, 0.4f, Vec3::Right(), hit, 10, Physics::ALL_LAYERS,
                                     QueryTriggerInteraction::Ignore));
    // The same variable held OtherLayer from the cast before, so a miss must clear it.
    EXPECT_EQ(hit.collider, nullptr);
    // This setting decides for calls that pass no QueryTriggerInteraction. It is static, so it has
    // to be set back before the test ends. The check between uses EXPECT, which lets the test go
    // on to that line even when it fails.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_FALSE(Physics::SphereCast({0, 0.2f, 0}, 0.4f, Vec3::Right(), hit, 10));
    Physics::SetQueriesHitTriggers(true);
    EXPECT_TRUE(Physics::SphereCast({0, 0.2f, 0}, 0.4f, Vec3::Right(), hit, 10));
}

TEST_F(PhysicsQueries, SwitchedOffAndInactiveCollidersAreHitByNothing)
{
    GameObject& a = Tile(*engine, "A", {0, 0, 0});
    GameObject& b = Tile(*engine, "B", {0, 0, 2});
    // Two different switches are tried: A loses its collider component alone, B is made inactive
    // as a whole object.
    a.GetComponent<BoxCollider>()->SetEnabled(false);
    b.SetActive(false);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 1}, 2.0f).empty());
    a.GetComponent<BoxCollider>()->SetEnabled(true);
    b.SetActive(true);
    std::vector<Collider*> found = Physics::OverlapSphere({0, 0, 1}, 2.0f);
    // The count is checked and not the order, as the order of the overlaps is not what this test
    // is about.
    EXPECT_EQ(found.size(), 2u);
}

TEST_F(PhysicsQueries, SceneDataSetsShapesFlagsAndBodies)
{
    const char* scene = R"({ "objects": [
        { "name": "Wide", "position": [0, 0, 0], "layer": 8, "components": [
            { "type": "Platform.BoxCollider", "m_size": [4, 1, 1], "m_center": [2, 0, 0], "m_isTrigger": true } ] },
        { "name": "Off", "position": [0, 0, 3], "components": [
            { "type": "Platform.SphereCollider", "m_radius": 2, "m_enabled": false } ] },
        { "name": "Pill", "position": [0, 0, 6], "components": [
            { "type": "Platform.CapsuleCollider", "m_radius": 0.5, "m_height": 4, "m_direction": 0 } ] },
        { "name": "Crate", "position": [0, 5, 9], "components": [
            { "type": "Platform.Rigidbody", "m_mass": 3, "m_useGravity": false, "m_isKinematic": true },
            { "type": "Platform.BoxCollider" } ] }
    ] })";
    SceneLoader::Result result = SceneLoader::LoadSceneText("test.json", scene);
    // The first error is read only when the assertion fails, that is when the list is not empty.
    ASSERT_TRUE(result.errors.empty()) << result.errors[0];

    // The box reaches from x 0 to 4 on layer 8, a trigger.
    EXPECT_EQ(Physics::OverlapSphere({3.8f, 0, 0}, 0.1f, TILE_LAYERS).size(), 1u);
    // The sphere reaches x -0.1 at most, just short of the box's edge at 0. A box centred on the
    // object, without m_center, would span -2 to 2 and be hit.
    EXPECT_TRUE(Physics::OverlapSphere({-0.2f, 0, 0}, 0.1f, TILE_LAYERS).empty());
    EXPECT_TRUE(
        Physics::OverlapSphere({3.8f, 0, 0}, 0.1f, TILE_LAYERS, QueryTriggerInteraction::Ignore).empty());
    // The sphere is switched off by its data.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 3}, 0.1f).empty());
    // The capsule lies along x, 4 long.
    EXPECT_EQ(Physics::OverlapSphere({1.8f, 0, 6}, 0.1f).size(), 1u);
    // The sphere's lowest point is y 1.1. The lying capsule ends at y 0.5, but an upright one
    // would reach y 2 and be found.
    EXPECT_TRUE(Physics::OverlapSphere({0, 1.2f, 6}, 0.1f).empty());
    // The crate's body took its settings and stays put without gravity.
    auto* crate = GameObject::Find("Crate")->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(crate->Mass(), 3.0f);
    EXPECT_TRUE(crate->IsKinematic());
    EXPECT_EQ(GameObject::Find("Crate")->GetComponent<Collider>()->AttachedRigidbody(), crate);
    // Frames are run so that gravity would have time to pull the crate down from y 5 if its
    // settings had been lost.
    engine.Frames(10);
    EXPECT_FLOAT_EQ(crate->GetTransform().Position().y, 5.0f);
}

TEST_F(PhysicsQueries, BoundsFollowTheTransformAndScale)
{
    GameObject& o = engine->CreateObject("Box");
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize({2, 2, 2});
    o.GetTransform().SetPosition({10, 0, 0});
    o.GetTransform().SetLocalScale({2, 1, 1});
    Bounds b = box.GetBounds();
    EXPECT_FLOAT_EQ(b.center.x, 10.0f);
    // Extents are half sizes with the scale applied: 2 x 2 / 2 = 2 along x, and 2 x 1 / 2 = 1
    // along y. Position and scale are set after the collider was sized, so the bounds must follow
    // later changes too.
    EXPECT_FLOAT_EQ(b.extents.x, 2.0f);
    EXPECT_FLOAT_EQ(b.extents.y, 1.0f);
}

TEST_F(PhysicsQueries, LayerChangesAndDestroyedObjectsReachTheWorld)
{
    GameObject& tile = Tile(*engine, "Tile", {0, 0, 0});
    EXPECT_EQ(Physics::OverlapSphere({}, 0.1f, TILE_LAYERS).size(), 1u);
    tile.SetLayer(3);
    EXPECT_TRUE(Physics::OverlapSphere({}, 0.1f, TILE_LAYERS).empty());
    EXPECT_EQ(Physics::OverlapSphere({}, 0.1f, 1u << 3).size(), 1u);

    for (int i = 0; i < 100; ++i)
        Tile(*engine, "More", {float(i), 0, 5});
    // The hundred new tiles and the first one, whose change of layer must not have left a second
    // collider behind.
    EXPECT_EQ(PhysicsSystem::Get().World().ColliderCount(), 101u);
    engine->DestroySceneObjects();
    EXPECT_EQ(PhysicsSystem::Get().World().ColliderCount(), 0u);
    // The sphere is large enough to take in about half of the row, so an empty answer is not a
    // matter of aim.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 5}, 50.0f).empty());
}

} // namespace
