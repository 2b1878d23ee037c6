#pragma once
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/physics/ColliderShape.h"

namespace Platform
{

/// A collider's shape placed in the world with its scale applied: what the
/// overlap tests and queries work on. Plain data, 64 bytes.
struct WorldShape
{
    Vec3 center;
    Vec3 axis[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()}; ///< unit axes of the collider
    /// Box: half extents. Sphere: x is the radius. Capsule: x is the radius,
    /// y half the length of the core segment (0 for a capsule that is a sphere).
    Vec3 half;
    ShapeKind kind = ShapeKind::Box;
    uint8_t direction = 1; ///< capsule axis index into `axis`

    /// Places `shape` at a transform with world position, rotation and (lossy) scale.
    static WorldShape From(const ColliderShape& shape, Vec3 position, Quat rotation, Vec3 scale);

    float Radius() const { return half.x; }
    /// Half the extent of the world-aligned bounding box along each world axis.
    Vec3 Extent() const;
    /// Capsule core segment end points.
    Vec3 SegmentA() const { return center - axis[direction] * half.y; }
    Vec3 SegmentB() const { return center + axis[direction] * half.y; }
    /// The point of the solid nearest to `p` (`p` itself when inside).
    Vec3 ClosestPoint(Vec3 p) const;
    /// Strict overlap with a sphere: touching surfaces do not count.
    bool OverlapsSphere(Vec3 c, float r) const;
};

} // namespace Platform
