#include "game/look/GameMeshes.h"

#include "platform/math/LocalRandom.h"
#include "platform/math/Mathf.h"
#include "platform/render/meshes/MeshBuilder.h"
#include "platform/render/meshes/MeshLibrary.h"

#include <cmath>

// [SECTION] Palette and helpers
// [SECTION] Field: grass, stubble, flower
// [SECTION] Mower: body, wheel, steering wheel, driver, hand
// [SECTION] Items and decorations
// [SECTION] Registration

using namespace Platform;

namespace Pellora
{

namespace
{

// [SECTION] Palette and helpers
// Alpha 1: the renderer's colour tints it; alpha 0: painted colour stays.
constexpr Rgba TINT_WHITE{1, 1, 1, 1};
// Grass and stubble are painted light, so the renderer's colour sets their hue
// and the painting only adds the shading from root to tip.
constexpr Rgba GRASS_DARK{0.55f, 0.75f, 0.45f, 1};
constexpr Rgba GRASS_LIGHT{0.82f, 1.0f, 0.70f, 1};
constexpr Rgba STUBBLE_DARK{0.70f, 0.78f, 0.55f, 1};
constexpr Rgba STUBBLE_LIGHT{0.95f, 1.0f, 0.80f, 1};
constexpr Rgba LEAF_DARK{0.20f, 0.48f, 0.12f, 0};
constexpr Rgba LEAF_LIGHT{0.45f, 0.78f, 0.28f, 0};
constexpr Rgba STEM{0.24f, 0.55f, 0.18f, 0};
constexpr Rgba FLOWER_CENTRE{1.0f, 0.82f, 0.15f, 0};
constexpr Rgba TYRE{0.12f, 0.12f, 0.13f, 0};
constexpr Rgba TREAD{0.34f, 0.34f, 0.36f, 0};
constexpr Rgba HUB{0.78f, 0.78f, 0.80f, 0};
constexpr Rgba SEAT{0.15f, 0.15f, 0.17f, 0};
constexpr Rgba METAL{0.55f, 0.57f, 0.60f, 0};
constexpr Rgba SKIN{0.96f, 0.76f, 0.60f, 0};
constexpr Rgba TROUSERS{0.20f, 0.26f, 0.45f, 0};
constexpr Rgba WOOD{0.55f, 0.38f, 0.22f, 0};
constexpr Rgba BARK{0.42f, 0.28f, 0.16f, 0};
constexpr Rgba LEAVES{0.22f, 0.55f, 0.22f, 1};
constexpr Rgba STONE{0.56f, 0.56f, 0.58f, 1};

// A fixed sequence, so every run (and every test) builds identical meshes.
using MeshRandom = LocalRandom;

Mat4 Place(Vec3 position, Vec3 eulerDeg = {}, Vec3 scale = Vec3::One())
{
    return Mat4::TRS(position, Quat::Euler(eulerDeg), scale);
}

// [SECTION] Field: grass, stubble, flower
struct TuftShape
{
    uint32_t seed;
    int blades;
    float heightMin, heightMax;
    float widthMin, widthMax;
    float leanMax;
    Rgba baseColor, tipColor;
};

// Blades spread over most of a 1 x 1 tile, each leaning outwards a little.
void AddTuft(MeshBuilder& b, const TuftShape& s)
{
    MeshRandom rnd{s.seed};
    for (int i = 0; i < s.blades; ++i)
    {
        float angle =
            2.0f * Mathf::PI * (static_cast<float>(i) + rnd.Range(0, 0.6f)) / static_cast<float>(s.blades);
        float radius = rnd.Range(0.05f, 0.42f);
        Vec3 out{std::cos(angle), 0, std::sin(angle)};
        Vec3 base = out * radius;
        float height = rnd.Range(s.heightMin, s.heightMax);
        Vec3 tip = base + out * rnd.Range(0.0f, s.leanMax) + Vec3{0, height, 0};
        b.AddBlade(base, tip, rnd.Range(s.widthMin, s.widthMax), s.baseColor, s.tipColor);
    }
}

// Blades reach 0.45..0.7 up: the height the sway shader measures bending from.
MeshData MakeGrass()
{
    MeshBuilder b("Grass");
    AddTuft(b, {7u, 20, 0.45f, 0.7f, 0.10f, 0.16f, 0.18f, GRASS_DARK, GRASS_LIGHT});
    return b.Build();
}

MeshData MakeGrassCut()
{
    MeshBuilder b("GrassCut");
    AddTuft(b, {11u, 12, 0.08f, 0.14f, 0.09f, 0.13f, 0.0f, STUBBLE_DARK, STUBBLE_LIGHT});
    return b.Build();
}

// Petals take the renderer's colour; stem, leaves and centre keep theirs.
MeshData MakeFlower()
{
    MeshBuilder b("Flower");
    AddTuft(b, {23u, 5, 0.22f, 0.32f, 0.10f, 0.13f, 0.18f, LEAF_DARK, LEAF_LIGHT});
    b.AddCylinder({0, 0, 0}, 0.035f, 0.62f, 6, STEM);
    const Vec3 head{0, 0.64f, 0};
    const int petals = 6;
    for (int i = 0; i < petals; ++i)
    {
        float angle = 360.0f * static_cast<float>(i) / petals;
        b.SetTransform(Place(head, {-12.0f, angle, 0}));
        b.AddBox({0, 0, 0.16f}, {0.16f, 0.04f, 0.22f}, TINT_WHITE);
    }
    b.ResetTransform();
    b.AddSphere(head + Vec3{0, 0.03f, 0}, 0.08f, 4, 8, FLOWER_CENTRE);
    return b.Build();
}

// [SECTION] Mower: body, wheel, steering wheel, driver, hand
// About 1.3 long (forward +z), 0.9 wide; origin on the ground between the wheels.
// The deck and hood take the mower's colour. The wheels and the steering
// wheel are meshes of their own, so that they can turn.
MeshData MakeMowerBody()
{
    MeshBuilder b("MowerBody");
    b.AddBox({0, 0.32f, 0}, {0.86f, 0.18f, 1.30f}, TINT_WHITE);     // chassis
    b.AddBox({0, 0.50f, 0.38f}, {0.70f, 0.24f, 0.50f}, TINT_WHITE); // hood
    b.AddBox({0, 0.63f, 0.45f}, {0.50f, 0.04f, 0.30f}, METAL);      // grille top
    b.AddBox({0, 0.17f, 0.05f}, {0.98f, 0.12f, 0.80f}, METAL);      // cutting deck
    b.AddBox({0, 0.50f, -0.32f}, {0.48f, 0.10f, 0.40f}, SEAT);      // seat
    b.AddBox({0, 0.70f, -0.50f}, {0.48f, 0.36f, 0.08f}, SEAT);      // backrest
    b.AddBox({0, 0.32f, 0.70f}, {0.80f, 0.10f, 0.10f}, METAL);      // bumper
    // The column leans back toward the driver; the steering wheel sits on its top.
    b.SetTransform(Place({0, 0.60f, 0.16f}, {-30.0f, 0, 0}));
    b.AddCylinder({0, 0, 0}, 0.03f, 0.30f, 6, SEAT);
    return b.Build();
}

// A wheel turning about x: radius 0.5, width 0.4, centred on the origin.
MeshData MakeWheel()
{
    MeshBuilder b("Wheel");
    b.SetTransform(Place({}, {0, 0, 90.0f}));
    b.AddCylinder({0, -0.2f, 0}, 0.5f, 0.4f, 14, TYRE);
    b.AddCylinder({0, -0.21f, 0}, 0.26f, 0.42f, 8, HUB);
    // Light tread bars and a dark spoke across the hub make the spin visible from any side.
    b.ResetTransform();
    for (int i = 0; i < 6; ++i)
    {
        float angle = 360.0f * static_cast<float>(i) / 6.0f;
        b.SetTransform(Place({0, 0, 0}, {angle, 0, 0}));
        b.AddBox({0, 0.5f, 0}, {0.42f, 0.08f, 0.24f}, TREAD);
    }
    b.ResetTransform();
    b.AddBox({0, 0, 0}, {0.44f, 0.40f, 0.08f}, TYRE);
    return b.Build();
}

// A steering wheel turning about its own y (tilt it toward the driver in the
// template): a rim of radius 0.15 round a hub, with a bar that shows the turn.
MeshData MakeSteeringWheel()
{
    MeshBuilder b("SteeringWheel");
    b.AddCylinder({0, -0.015f, 0}, 0.15f, 0.03f, 14, SEAT);
    b.AddBox({0, 0.02f, 0}, {0.26f, 0.02f, 0.04f}, METAL);
    b.AddCylinder({0, 0.0f, 0}, 0.045f, 0.04f, 8, METAL);
    return b.Build();
}

// Seated, origin on the seat; shirt and cap take the renderer's colour. The
// forearms and hands are objects of their own, reaching wherever the hands are pinned.
MeshData MakeDriver()
{
    MeshBuilder b("Driver");
    b.AddBox({0, 0.25f, 0}, {0.34f, 0.42f, 0.22f}, TINT_WHITE);        // torso
    b.AddBox({-0.09f, 0.02f, 0.16f}, {0.13f, 0.12f, 0.36f}, TROUSERS); // thighs
    b.AddBox({0.09f, 0.02f, 0.16f}, {0.13f, 0.12f, 0.36f}, TROUSERS);
    b.AddBox({-0.09f, -0.12f, 0.34f}, {0.12f, 0.30f, 0.12f}, TROUSERS); // shins
    b.AddBox({0.09f, -0.12f, 0.34f}, {0.12f, 0.30f, 0.12f}, TROUSERS);
    b.AddSphere({0, 0.60f, 0}, 0.17f, 6, 10, SKIN);                      // head
    b.AddCylinder({0, 0.68f, 0}, 0.18f, 0.10f, 10, TINT_WHITE);          // cap
    b.AddBox({0, 0.70f, 0.16f}, {0.24f, 0.03f, 0.16f}, TINT_WHITE);      // peak
    b.AddBox({-0.22f, 0.34f, 0.04f}, {0.10f, 0.24f, 0.10f}, TINT_WHITE); // upper arms
    b.AddBox({0.22f, 0.34f, 0.04f}, {0.10f, 0.24f, 0.10f}, TINT_WHITE);
    return b.Build();
}

// A fist, big enough to read on a phone: the hands are what shows the driver steering.
MeshData MakeHand()
{
    MeshBuilder b("Hand");
    b.AddSphere({}, 0.07f, 4, 6, SKIN);
    return b.Build();
}

// [SECTION] Items and decorations
// A cut gem about 0.5 tall, standing on its tip.
MeshData MakeGem()
{
    MeshBuilder b("Gem");
    const int sides = 6;
    const Vec3 top{0, 0.5f, 0};
    const Vec3 bottom{0, 0, 0};
    for (int i = 0; i < sides; ++i)
    {
        float a0 = 2.0f * Mathf::PI * static_cast<float>(i) / sides;
        float a1 = 2.0f * Mathf::PI * static_cast<float>(i + 1) / sides;
        Vec3 r0{std::cos(a0) * 0.22f, 0.32f, std::sin(a0) * 0.22f};
        Vec3 r1{std::cos(a1) * 0.22f, 0.32f, std::sin(a1) * 0.22f};
        b.AddTriangle(r0, top, r1, TINT_WHITE);
        b.AddTriangle(r0, r1, bottom, TINT_WHITE);
    }
    return b.Build();
}

MeshData MakeFence()
{
    MeshBuilder b("Fence");
    b.AddBox({-0.45f, 0.35f, 0}, {0.1f, 0.7f, 0.1f}, WOOD);
    b.AddBox({0.45f, 0.35f, 0}, {0.1f, 0.7f, 0.1f}, WOOD);
    b.AddBox({0, 0.50f, 0}, {1.0f, 0.08f, 0.05f}, WOOD);
    b.AddBox({0, 0.25f, 0}, {1.0f, 0.08f, 0.05f}, WOOD);
    return b.Build();
}

MeshData MakeTree()
{
    MeshBuilder b("Tree");
    b.AddCylinder({0, 0, 0}, 0.12f, 0.9f, 8, BARK);
    b.AddCone({0, 0.7f, 0}, 0.7f, 1.0f, 10, LEAVES);
    b.AddCone({0, 1.25f, 0}, 0.55f, 0.85f, 10, LEAVES);
    b.AddCone({0, 1.75f, 0}, 0.38f, 0.7f, 10, LEAVES);
    return b.Build();
}

MeshData MakeRock()
{
    MeshBuilder b("Rock");
    MeshRandom rnd{31u};
    // A squashed sphere with jittered rings reads as a stone.
    b.SetTransform(Place({0, 0.18f, 0}, {0, 0, 0}, {1.0f, 0.62f, 0.85f}));
    b.AddSphere({}, 0.5f, 4, 7, STONE);
    MeshData mesh = b.Build();
    for (size_t i = 0; i < mesh.vertices.size(); i += 3)
    {
        float jitter = rnd.Range(0.88f, 1.0f);
        for (size_t k = 0; k < 3; ++k)
        {
            Vec3& p = mesh.vertices[i + k].position;
            p = {p.x * jitter, p.y, p.z * jitter};
        }
    }
    mesh.ComputeBounds();
    return mesh;
}

MeshData MakeBush()
{
    MeshBuilder b("Bush");
    b.AddSphere({0, 0.3f, 0}, 0.38f, 5, 8, LEAVES);
    b.AddSphere({0.28f, 0.22f, 0.1f}, 0.26f, 4, 7, LEAVES);
    b.AddSphere({-0.26f, 0.2f, -0.08f}, 0.24f, 4, 7, LEAVES);
    return b.Build();
}

} // namespace

// [SECTION] Registration
void GameMeshes::Register()
{
    // In this order the ids follow the engine's primitives, as they always have.
    for (MeshRecipe recipe :
         {MakeGrass, MakeGrassCut, MakeFlower, MakeMowerBody, MakeWheel, MakeSteeringWheel, MakeDriver,
          MakeHand, MakeGem, MakeFence, MakeTree, MakeRock, MakeBush})
        MeshLibrary::Instance().Add(recipe);
}

} // namespace Pellora
