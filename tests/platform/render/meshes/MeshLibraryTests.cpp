#include "platform/render/meshes/MeshBuilder.h"
#include "platform/render/meshes/MeshLibrary.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace
{

TEST(MeshLibrary, EveryGameShapeExistsAndIsWellFormed)
{
    const MeshLibrary& library = MeshLibrary::Instance();
    for (const char* name :
         {"Cube",  "Sphere",   "Cylinder", "Cone",      "Plane", "Quad",          "BlobShadow",
          "Grass", "GrassCut", "Flower",   "MowerBody", "Wheel", "SteeringWheel", "Driver",
          "Hand",  "Gem",      "Fence",    "Tree",      "Rock",  "Bush"})
    {
        SCOPED_TRACE(name);
        int id = library.Find(name);
        ASSERT_GE(id, 0);
        const MeshData& mesh = library.Get(id);
        ASSERT_FALSE(mesh.indices.empty());
        EXPECT_EQ(mesh.indices.size() % 3, 0u);
        for (uint16_t i : mesh.indices)
            ASSERT_LT(i, mesh.vertices.size());
        for (const MeshVertex& v : mesh.vertices)
        {
            EXPECT_NEAR(v.normal.Length(), 1.0f, 1e-3f);
            EXPECT_LE((v.position - mesh.boundsCenter).Length(), mesh.boundsRadius + 1e-4f);
        }
    }
    EXPECT_EQ(library.Find("NoSuchMesh"), -1);
}

TEST(MeshLibrary, StandingGrassIsTallerThanCutStubble)
{
    const MeshLibrary& library = MeshLibrary::Instance();
    auto top = [&](const char* name)
    {
        float y = 0.0f;
        for (const MeshVertex& v : library.Get(library.Find(name)).vertices)
            y = std::max(y, v.position.y);
        return y;
    };
    EXPECT_GT(top("Grass"), 0.4f);
    EXPECT_LT(top("GrassCut"), 0.2f);
}

// Culling keeps front faces only: a closed shape must have every face pointing out.
TEST(MeshBuilder, ClosedShapesHaveOutwardNormals)
{
    struct Case
    {
        const char* name;
        void (*build)(MeshBuilder&);
    };
    const Case cases[] = {
        {"box",
         [](MeshBuilder& b) {
             b.AddBox({}, {1, 2, 3}, Rgba::White());
         }},
        {"cylinder",
         [](MeshBuilder& b) {
             b.AddCylinder({0, -0.5f, 0}, 0.5f, 1.0f, 9, Rgba::White());
         }},
        {"cone",
         [](MeshBuilder& b) {
             b.AddCone({0, -0.5f, 0}, 0.5f, 1.0f, 9, Rgba::White());
         }},
        {"sphere", [](MeshBuilder& b) { b.AddSphere({}, 0.5f, 5, 7, Rgba::White()); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MeshBuilder builder(c.name);
        c.build(builder);
        MeshData mesh = builder.Build();
        for (size_t i = 0; i < mesh.indices.size(); i += 3)
        {
            const MeshVertex& a = mesh.vertices[mesh.indices[i]];
            const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
            const MeshVertex& d = mesh.vertices[mesh.indices[i + 2]];
            Vec3 centroid = (a.position + b.position + d.position) / 3.0f;
            EXPECT_GT(Vec3::Dot(a.normal, centroid - mesh.boundsCenter), 0.0f) << "face " << i / 3;
        }
    }
}

TEST(MeshLibrary, ReplacingAMeshKeepsItsIdAndBumpsTheRevision)
{
    MeshLibrary& library = MeshLibrary::Instance();
    MeshBuilder builder("TestShape");
    builder.AddBox({}, {1, 1, 1}, Rgba::White());
    int id = library.Add(builder.Build());
    uint64_t revision = library.Revision();
    MeshBuilder again("TestShape");
    again.AddBox({}, {2, 2, 2}, Rgba::White());
    EXPECT_EQ(library.Add(again.Build()), id);
    EXPECT_GT(library.Revision(), revision);
    EXPECT_NEAR(library.Get(id).boundsRadius, std::sqrt(3.0f), 1e-4f);
}

} // namespace
