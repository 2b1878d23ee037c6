/*
 * Computes the tile field and the mower poses purely from indices and step numbers, so both worlds
 * are given identical input.
 */
#include "TriggerScene.h"

#include <cmath>

using namespace Platform;

std::vector<TriggerScene::Tile> TriggerScene::Tiles()
{
    std::vector<Tile> tiles;
    tiles.reserve(SIDE * SIDE);
    for (int z = 0; z < SIDE; ++z)
        for (int x = 0; x < SIDE; ++x)
        {
            // Yaw runs from -180 to 179: x = 2, z = 1 gives 146 + 151 = 297, so 117 degrees.
            float yaw = static_cast<float>((x * 73 + z * 151) % 360 - 180);
            tiles.push_back({{static_cast<float>(x), 0.5f, static_cast<float>(z)}, Quat::Euler(0, yaw, 0)});
        }
    return tiles;
}

std::vector<ColliderId> TriggerScene::AddTiles(PhysicsWorld& world)
{
    std::vector<ColliderId> ids;
    for (const Tile& t : Tiles())
    {
        ColliderDesc d;
        d.shape = ColliderShape::Box({1, 1, 1});
        d.position = t.position;
        d.rotation = t.rotation;
        d.isTrigger = true;
        d.layer = 8;
        ids.push_back(world.AddCollider(d));
    }
    return ids;
}

namespace
{
float Angle(int index, int step)
{
    // Distance driven over radius gives the angle: mower 0 turns 0.1 / 20 = 0.005 radians a step.
    // MowerAt repeats this radius, and the two must agree for SPEED to hold.
    const float radius = 20.0f + 5.0f * static_cast<float>(index);
    return static_cast<float>(index) * 1.5f +
           TriggerScene::SPEED * TriggerScene::STEP * static_cast<float>(step) / radius;
}
} // namespace

Vec3 TriggerScene::MowerAt(int index, int step)
{
    const float radius = 20.0f + 5.0f * static_cast<float>(index);
    float a = Angle(index, step);
    float c = SIDE * 0.5f;
    return {c + radius * std::cos(a), 0.5f, c + radius * std::sin(a)};
}

Quat TriggerScene::MowerHeading(int index, int step)
{
    float a = Angle(index, step);
    // The direction is the derivative of the position on the circle, so a mower faces along its
    // path.
    return Quat::LookRotation({-std::sin(a), 0, std::cos(a)});
}
