#pragma once
// The scene both physics worlds are measured on: a field of static trigger
// tiles and four mowers, each with a blade and a search sphere, driving circles.
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/physics/PhysicsWorld.h"

#include <vector>

struct TriggerScene
{
    static constexpr int SIDE = 100; ///< tiles per row: 10,000 in all
    static constexpr int MOWERS = 4;
    static constexpr float STEP = 0.02f;
    static constexpr float SPEED = 5.0f; ///< units per second along the circle

    struct Tile
    {
        Platform::Vec3 position;
        Platform::Quat rotation;
    };

    /// Unit tiles one unit apart, each turned by a whole number of degrees.
    static std::vector<Tile> Tiles();
    /// Adds those tiles to a physics world as static trigger boxes on layer 8; their ids.
    static std::vector<Platform::ColliderId> AddTiles(Platform::PhysicsWorld& world);
    /// Where mower `index` is at step `step`.
    static Platform::Vec3 MowerAt(int index, int step);
    static Platform::Quat MowerHeading(int index, int step);

    static constexpr Platform::Vec3 BLADE_SIZE{1.0f, 0.2f, 0.6f};
    static constexpr Platform::Vec3 BLADE_OFFSET{0.0f, 0.1f, 0.6f};
};
