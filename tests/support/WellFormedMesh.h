#pragma once
// A mesh the renderer can draw as it is: whole triangles, indices in range,
// unit normals, every vertex inside the bounding sphere.
#include "platform/render/meshes/MeshData.h"

#include <gtest/gtest.h>

namespace TestSupport
{

inline void ExpectWellFormed(const Platform::MeshData& mesh)
{
    ASSERT_FALSE(mesh.indices.empty());
    EXPECT_EQ(mesh.indices.size() % 3, 0u);
    for (uint16_t i : mesh.indices)
        ASSERT_LT(i, mesh.vertices.size());
    for (const Platform::MeshVertex& v : mesh.vertices)
    {
        EXPECT_NEAR(v.normal.Length(), 1.0f, 1e-3f);
        EXPECT_LE((v.position - mesh.boundsCenter).Length(), mesh.boundsRadius + 1e-4f);
    }
}

} // namespace TestSupport
