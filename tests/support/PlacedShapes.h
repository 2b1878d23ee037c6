/*
 * Each builder makes a local collider shape and places it through WorldShape::From with a scale of
 * one, so the dimensions a test passes in are used unscaled in its expected results.
 */
#pragma once
// Shapes placed in the world at a centre, for the closed-form shape tests.
#include "platform/physics/WorldShape.h"

namespace PlacedShapes
{

inline Platform::WorldShape Box(Platform::Vec3 center, Platform::Vec3 size, Platform::Quat rotation = {})
{
    return Platform::WorldShape::From(Platform::ColliderShape::Box(size), center, rotation,
                                      Platform::Vec3::One());
}
inline Platform::WorldShape Sphere(Platform::Vec3 center, float radius)
{
    // No rotation parameter is offered, as turning a sphere about its centre leaves it unchanged.
    return Platform::WorldShape::From(Platform::ColliderShape::Sphere(radius), center, {},
                                      Platform::Vec3::One());
}
inline Platform::WorldShape Capsule(Platform::Vec3 center, float radius, float height, int direction,
                                    Platform::Quat rotation = {})
{
    return Platform::WorldShape::From(Platform::ColliderShape::Capsule(radius, height, direction), center,
                                      rotation, Platform::Vec3::One());
}

} // namespace PlacedShapes
