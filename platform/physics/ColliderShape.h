#pragma once
#include "platform/math/Vec3.h"

#include <cstdint>

namespace Platform
{

enum class ShapeKind : uint8_t
{
    Box,
    Sphere,
    Capsule,
};

/// The shape of one collider in its own transform's space, before scale.
/// Scale is applied by the world: boxes per axis, spheres by the largest axis,
/// capsules by the largest cross axis (radius) and their own axis (height).
struct ColliderShape
{
    ShapeKind kind = ShapeKind::Box;
    Vec3 center;         ///< offset from the transform's origin, local units
    Vec3 size{1, 1, 1};  ///< box: full edge lengths
    float radius = 0.5f; ///< sphere and capsule
    float height = 2.0f; ///< capsule: end to end, at least 2 x radius
    int direction = 1;   ///< capsule axis: 0 x, 1 y, 2 z

    static ColliderShape Box(Vec3 size, Vec3 center = {})
    {
        ColliderShape s;
        s.kind = ShapeKind::Box;
        s.size = size;
        s.center = center;
        return s;
    }
    static ColliderShape Sphere(float radius, Vec3 center = {})
    {
        ColliderShape s;
        s.kind = ShapeKind::Sphere;
        s.radius = radius;
        s.center = center;
        return s;
    }
    static ColliderShape Capsule(float radius, float height, int direction = 1, Vec3 center = {})
    {
        ColliderShape s;
        s.kind = ShapeKind::Capsule;
        s.radius = radius;
        s.height = height;
        s.direction = direction;
        s.center = center;
        return s;
    }
};

} // namespace Platform
