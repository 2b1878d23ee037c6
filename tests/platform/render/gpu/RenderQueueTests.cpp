/*
 * Adds instances to a render queue and checks how many batches and instances come out, without
 * drawing a frame. Mesh ids are looked up by name in the shared mesh library, while each test
 * fills queues of its own, so no instances carry over. The counts rest on two rules: mesh and
 * material together choose the batch, and a cull matrix set before the adds keeps out what lies
 * outside the view.
 */
#include "platform/render/gpu/RenderQueue.h"
#include "platform/render/meshes/MeshLibrary.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace
{

size_t BatchCount(const RenderQueue& queue)
{
    size_t n = 0;
    queue.ForEachBatch([&](const RenderQueue::Batch&) { ++n; });
    return n;
}

TEST(RenderQueue, InstancesOfOneMeshAndMaterialShareOneBatchWhateverTheirNumber)
{
    int cube = MeshLibrary::Instance().Find("Cube");
    int sphere = MeshLibrary::Instance().Find("Sphere");
    for (int tiles : {1, 100, 40000})
    {
        SCOPED_TRACE(tiles);
        RenderQueue queue;
        for (int i = 0; i < tiles; ++i)
        {
            // The grid is 200 wide: i = 199 stands at (199, 0, 0) and i = 200 at (0, 0, 1), so
            // 40000 tiles fill 200 x 200 places without sharing one.
            Mat4 at =
                Mat4::TRS({static_cast<float>(i % 200), 0, static_cast<float>(i / 200)}, {}, Vec3::One());
            queue.Add(cube, MaterialKind::Unlit, at, Rgba::White());
            queue.Add(sphere, MaterialKind::Lit, at, Rgba::White());
        }
        EXPECT_EQ(BatchCount(queue), 2u);
        EXPECT_EQ(queue.InstanceCount(), static_cast<size_t>(tiles) * 2);
    }
}

TEST(RenderQueue, TheSameMeshWithAnotherMaterialIsAnotherBatch)
{
    int cube = MeshLibrary::Instance().Find("Cube");
    RenderQueue queue;
    queue.Add(cube, MaterialKind::Lit, Mat4::Identity(), Rgba::White());
    queue.Add(cube, MaterialKind::Transparent, Mat4::Identity(), Rgba::White());
    queue.Add(cube, MaterialKind::Lit, Mat4::Identity(), Rgba::White());
    EXPECT_EQ(BatchCount(queue), 2u);
}

TEST(RenderQueue, CullingDropsWhatIsBehindTheCameraAndKeepsWhatIsInFront)
{
    int cube = MeshLibrary::Instance().Find("Cube");
    RenderQueue queue;
    Mat4 view = Mat4::View({0, 0, 0}, Quat::Identity()); // looking along +z
    Mat4 projection = Mat4::Perspective(60.0f, 0.5625f, 0.3f, 100.0f);
    queue.SetCullMatrix(projection * view);
    queue.Add(cube, MaterialKind::Lit, Mat4::TRS({0, 0, 10}, {}, Vec3::One()), Rgba::White());
    queue.Add(cube, MaterialKind::Lit, Mat4::TRS({0, 0, -10}, {}, Vec3::One()), Rgba::White());
    // At depth 10 the view reaches about 3.2 units to each side (10 x tan 30° x 0.5625), so x = 60
    // is outside; the next one, at z = 500, is past the far plane of 100.
    queue.Add(cube, MaterialKind::Lit, Mat4::TRS({60, 0, 10}, {}, Vec3::One()), Rgba::White());
    queue.Add(cube, MaterialKind::Lit, Mat4::TRS({0, 0, 500}, {}, Vec3::One()), Rgba::White());
    EXPECT_EQ(queue.InstanceCount(), 1u);
    EXPECT_EQ(queue.CulledCount(), 3u);
}

TEST(RenderQueue, ClearEmptiesTheBatchesAndTurnsCullingOff)
{
    int cube = MeshLibrary::Instance().Find("Cube");
    RenderQueue queue;
    queue.SetCullMatrix(Mat4::Perspective(60.0f, 1.0f, 0.3f, 10.0f) * Mat4::View({}, Quat::Identity()));
    queue.Add(cube, MaterialKind::Lit, Mat4::TRS({0, 0, -50}, {}, Vec3::One()), Rgba::White());
    queue.Clear();
    EXPECT_EQ(BatchCount(queue), 0u);
    // This is the instance that was behind the camera before; it counts now because Clear also
    // dropped the cull matrix.
    queue.Add(cube, MaterialKind::Lit, Mat4::TRS({0, 0, -50}, {}, Vec3::One()), Rgba::White());
    EXPECT_EQ(queue.InstanceCount(), 1u);
}

TEST(RenderQueue, AnUnknownMeshIdIsIgnored)
{
    RenderQueue queue;
    queue.Add(-1, MaterialKind::Lit, Mat4::Identity(), Rgba::White());
    queue.Add(100000, MaterialKind::Lit, Mat4::Identity(), Rgba::White());
    EXPECT_EQ(queue.InstanceCount(), 0u);
}

} // namespace
