/*
 * Checks the meshes MeshBuilder makes and the names, ids and revision by which MeshLibrary hands
 * them out. A builder gathers shapes under a name, Build turns them into mesh data, and Add takes
 * either that data or a function that makes it; Find then gives the id for a name. The library
 * tests share one instance, so each adds meshes under a name of its own.
 */
#include "platform/render/meshes/MeshBuilder.h"
#include "platform/render/meshes/MeshLibrary.h"
#include "tests/support/WellFormedMesh.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace
{

TEST(MeshLibrary, EveryPrimitiveExistsAndIsWellFormed)
{
    const MeshLibrary& library = MeshLibrary::Instance();
    for (const char* name : {"Cube", "Sphere", "Cylinder", "Cone", "Plane", "Quad", "BlobShadow"})
    {
        SCOPED_TRACE(name);
        int id = library.Find(name);
        // Find answers -1 for an unknown name, so the test stops here before a bad id reaches Get.
        ASSERT_GE(id, 0);
        TestSupport::ExpectWellFormed(library.Get(id));
    }
    EXPECT_EQ(library.Find("NoSuchMesh"), -1);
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
            // The centre of the bounds lies inside these convex shapes, so an outward normal has a
            // positive dot product with the way from there to the face. For the top of the {1, 2,
            // 3} box the normal is (0, 1, 0), the centroid has y = 1 and the result is 1. A normal
            // turned inward would give -1.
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
    // The radius must come from the second box: half of 2 on each axis gives sqrt(1 + 1 + 1),
    // about 1.732, where the first box would give about 0.866.
    EXPECT_NEAR(library.Get(id).boundsRadius, std::sqrt(3.0f), 1e-4f);
}

// Counts the runs of MakeRecipeShape, which tells a mesh made again from one merely found again.
int recipeMade = 0;

MeshData MakeRecipeShape()
{
    ++recipeMade;
    MeshBuilder builder("RecipeShape");
    builder.AddBox({}, {1, 1, 1}, Rgba::White());
    return builder.Build();
}

TEST(MeshLibrary, ARecipeIsMadeOnceAtTheFirstLookHoweverOftenItIsAdded)
{
    MeshLibrary& library = MeshLibrary::Instance();
    // Only the function is handed over. The name RecipeShape is known once it has run, so Find has
    // to run it before it can match the name, and no lookup may come before the check for 0.
    library.Add(&MakeRecipeShape);
    library.Add(&MakeRecipeShape);
    EXPECT_EQ(recipeMade, 0) << "nothing is made before someone looks";
    const int id = library.Find("RecipeShape");
    ASSERT_GE(id, 0);
    EXPECT_LT(id, library.Count());
    EXPECT_EQ(recipeMade, 1);
    const uint64_t revision = library.Revision();
    library.Add(&MakeRecipeShape);
    EXPECT_EQ(library.Find("RecipeShape"), id);
    EXPECT_EQ(recipeMade, 1) << "a second registration makes nothing again";
    EXPECT_EQ(library.Revision(), revision) << "nor reloads the GPU copies";
}

} // namespace
