// The navigation mesh of a scene loaded again: reused when its ground is the
// same, bit for bit, built afresh as soon as anything that shapes it changes.
#include "platform/core/engine/Engine.h"
#include "platform/nav/NavComponents.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneLoader.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Platform;

namespace
{

// Starts each test with an empty scene and a new engine, so build counts begin afresh. The tests
// lay the ground themselves and call NavMesh::Build directly, without running frames.
class NavMeshCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterPhysicsComponents();
        RegisterNavComponents();
    }

    /// The scene's static ground: a 30 x 30 slab, a wall marked as an obstacle, and a box to walk on.
    void Ground(Vec3 slabPosition = {0, -0.5f, 0})
    {
        // Only the slab follows the parameter; the wall stays put. Another slab position therefore
        // gives a different ground from otherwise equal objects.
        GameObject& ground = engine->CreateObject("Ground");
        ground.GetTransform().SetPosition(slabPosition);
        ground.AddComponent<BoxCollider>().SetSize({30, 1, 30});
        GameObject& wall = engine->CreateObject("Wall");
        wall.GetTransform().SetPosition({0, 1, 0});
        wall.AddComponent<BoxCollider>().SetSize({1, 2, 16});
        wall.AddComponent<NavMeshObstacle>();
    }

    /// What a scene reload does to the navigation: the old scene goes, the same one is built again.
    void Reload(const std::function<void()>& build)
    {
        // The old objects must go before the new ones are made, or the build would see both sets.
        // A failed ASSERT in here leaves only this helper, and the calling test carries on.
        engine->DestroySceneObjects();
        build();
        ASSERT_TRUE(NavMesh::Build());
    }

    // Returns the tile data by value, so bytes taken before a reload can still be compared after
    // the mesh has been replaced.
    std::vector<unsigned char> MeshBytes() { return NavigationSystem::Get().Mesh()->CopyTileData(); }
    NavMeshCache& Cache() { return NavigationSystem::Get().MeshCache(); }

    TestSupport::TestEngine engine;
};

TEST_F(NavMeshCacheTest, TheSameGroundLoadedAgainGetsTheMeshOfAFreshBuildWithoutBuilding)
{
    Ground();
    ASSERT_TRUE(NavMesh::Build());
    const std::vector<unsigned char> first = MeshBytes();
    ASSERT_FALSE(first.empty());
    EXPECT_FALSE(Cache().LastWasHit());

    Reload([&] { Ground(); });
    EXPECT_TRUE(Cache().LastWasHit());
    // The count is still that of the first load, so the mesh came from the cache and was not built
    // again to the same result.
    EXPECT_EQ(Cache().Builds(), 1u);
    EXPECT_EQ(MeshBytes(), first);

    // A fresh build of that ground, with nothing kept, makes the very same mesh.
    Cache().SetCapacity(0);
    Reload([&] { Ground(); });
    EXPECT_FALSE(Cache().LastWasHit());
    EXPECT_EQ(Cache().Builds(), 2u);
    EXPECT_EQ(MeshBytes(), first);
}

/// A scene's ground, then one change to it, as the next load would bring it.
struct Variant
{
    const char* what;
    std::function<void(Engine&)> change;
    // The expected outcome: true means a miss, one more build and different bytes; false means a
    // hit and the very same bytes.
    bool shapesTheMesh;
};

// The fields are spliced in right after the type's value inside the component's JSON object, so
// the text must be empty or begin with a comma.
void Surface(const std::string& fields)
{
    SceneLoader::Result r = SceneLoader::LoadSceneText(
        "surface.json",
        R"({"objects": [{"name": "Surface", "components": [{"type": "Platform.NavMeshSurface")" + fields +
            "}]}]}");
    ASSERT_TRUE(r.errors.empty()) << r.errors.front();
}

TEST_F(NavMeshCacheTest, OnlyAChangeOfWhatShapesTheMeshBuildsItAfresh)
{
    const std::vector<Variant> variants = {
        {"the slab a centimetre further on",
         [](Engine& e)
         {
             // The shift is just 0.01, yet it must count as a different ground: being nearly equal
             // is not enough for a mesh to be reused.
             if (GameObject* ground = GameObject::Find("Ground"))
                 ground->GetTransform().SetPosition({0, -0.5f, 0.01f});
             (void)e;
         },
         true},
        {"one more obstacle",
         [](Engine& e)
         {
             GameObject& box = e.CreateObject("Crate");
             box.GetTransform().SetPosition({6, 0.5f, 6});
             box.AddComponent<BoxCollider>().SetSize({2, 1, 2});
             box.AddComponent<NavMeshObstacle>();
         },
         true},
        {"a wider agent", [](Engine&) { Surface(R"(, "m_agentRadius": 0.8)"); }, true},
        {"a finer voxel", [](Engine&) { Surface(R"(, "m_cellSize": 0.25)"); }, true},
        {"a surface with the default settings", [](Engine&) { Surface(""); }, false},
        {"a trigger volume",
         [](Engine& e)
         {
             GameObject& zone = e.CreateObject("Zone");
             zone.AddComponent<BoxCollider>().SetIsTrigger(true);
         },
         false},
        {"a moving body",
         [](Engine& e)
         {
             GameObject& cart = e.CreateObject("Cart");
             cart.GetTransform().SetPosition({-6, 0.5f, -6});
             // The box stands on the slab and could shape the mesh like the crate above; having a
             // Rigidbody is what makes it a moving body and keeps it out.
             cart.AddComponent<Rigidbody>().SetIsKinematic(true);
             cart.AddComponent<BoxCollider>();
         },
         false},
        {"a switched-off collider",
         [](Engine& e)
         {
             GameObject& off = e.CreateObject("Off");
             off.AddComponent<BoxCollider>().SetEnabled(false);
         },
         false},
    };
    for (const Variant& v : variants)
    {
        SCOPED_TRACE(v.what);
        // Meshes kept from earlier variants must go, or the plain ground would already be known
        // and the first build below would be a hit.
        Cache().Clear();
        engine->DestroySceneObjects();
        Ground();
        ASSERT_TRUE(NavMesh::Build());
        const std::vector<unsigned char> before = MeshBytes();
        // The counter runs on through all variants, so the check further down compares with this
        // reading and not with a fixed number.
        const uint64_t builds = Cache().Builds();

        engine->DestroySceneObjects();
        Ground();
        v.change(*engine);
        ASSERT_TRUE(NavMesh::Build());
        EXPECT_EQ(Cache().LastWasHit(), !v.shapesTheMesh);
        EXPECT_EQ(Cache().Builds(), builds + (v.shapesTheMesh ? 1 : 0));
        if (v.shapesTheMesh)
        {
            EXPECT_NE(MeshBytes(), before);
        }
        else
        {
            EXPECT_EQ(MeshBytes(), before);
        }
    }
}

TEST_F(NavMeshCacheTest, TheLeastRecentlyUsedMeshGoesWhenTheCacheIsFull)
{
    Cache().SetCapacity(2);
    // Loads the ground with its slab at the given z and tells whether the mesh came from the
    // cache. It checks with EXPECT because an ASSERT cannot be used in a function that returns a
    // value.
    auto load = [&](float z)
    {
        engine->DestroySceneObjects();
        Ground({0, -0.5f, z});
        EXPECT_TRUE(NavMesh::Build());
        return Cache().LastWasHit();
    };
    EXPECT_FALSE(load(0.0f));
    EXPECT_FALSE(load(1.0f));
    // This hit has to refresh the entry. If only the order of loading counted, z = 0 would be the
    // oldest, z = 2 would push it out and the load after that would miss.
    EXPECT_TRUE(load(0.0f));  // now the most recent
    EXPECT_FALSE(load(2.0f)); // pushes out z = 1
    EXPECT_TRUE(load(0.0f));
    // A miss, since z = 1 was dropped. Storing it again pushes out z = 2, so the cache ends with 0
    // and 1 and stays at its limit of two.
    EXPECT_FALSE(load(1.0f));
    EXPECT_EQ(Cache().Size(), 2u);
}

} // namespace
