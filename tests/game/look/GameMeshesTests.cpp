/*
 * Checks the shapes the game registers by name in the shared MeshLibrary. Both tests call Register
 * themselves, so neither relies on the other having run first, and then look the shapes up by name
 * to examine their geometry.
 */
#include "game/look/GameMeshes.h"

#include "platform/render/meshes/MeshLibrary.h"
#include "tests/support/WellFormedMesh.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Platform;

namespace
{

TEST(GameMeshes, EveryShapeOfTheGameIsRegisteredAndWellFormed)
{
    Pellora::GameMeshes::Register();
    const MeshLibrary& library = MeshLibrary::Instance();
    for (const char* name : {"Grass", "GrassCut", "Flower", "MowerBody", "Wheel", "SteeringWheel", "Driver",
                             "Hand", "Gem", "Fence", "Tree", "Rock", "Bush"})
    {
        SCOPED_TRACE(name);
        int id = library.Find(name);
        // A negative id means the name was not found, so the test stops before Get is called with
        // it.
        ASSERT_GE(id, 0);
        TestSupport::ExpectWellFormed(library.Get(id));
    }
}

TEST(GameMeshes, StandingGrassIsTallerThanCutStubbleAndSeenFromBothSides)
{
    Pellora::GameMeshes::Register();
    const MeshLibrary& library = MeshLibrary::Instance();
    auto top = [&](const char* name)
    {
        // Starting from 0 measures height above the origin; vertices below it don't count.
        float y = 0.0f;
        for (const MeshVertex& v : library.Get(library.Find(name)).vertices)
            y = std::max(y, v.position.y);
        return y;
    };
    EXPECT_GT(top("Grass"), 0.4f);
    EXPECT_LT(top("GrassCut"), 0.2f);
    EXPECT_TRUE(library.Get(library.Find("Grass")).twoSided) << "blades are drawn without culling";
}

} // namespace
