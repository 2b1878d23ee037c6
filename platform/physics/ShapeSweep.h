#pragma once
#include "platform/physics/WorldShape.h"

namespace Platform
{

/// Where a sphere moving along a segment first touches a placed shape, in
/// closed form: the sphere's centre is a ray against the shape grown by the
/// sphere's radius (a sphere, a capsule, or a box with rounded edges and
/// corners). The sphere casts of the world use it for every candidate.
class ShapeSweep
{
public:
    /// The first touch: how far along the segment (0..1), the point of the shape touched, and the
    /// normal there, pointing from the shape towards the sphere.
    struct Hit
    {
        float fraction = 0.0f;
        Vec3 point;
        Vec3 normal;
    };

    /// A sphere of `radius` moving from `from` to `to` against `shape`: true when it touches it at or
    /// before `maxFraction` of the way. A sphere that already overlaps the shape touches it at 0.
    static bool Sphere(float radius, Vec3 from, Vec3 to, const WorldShape& shape, float maxFraction,
                       Hit& hit);

    /// The ray `origin + t x direction` (t >= 0) against a solid sphere: the first t at which it is
    /// inside (0 when it starts inside).
    static bool RaySphere(Vec3 origin, Vec3 direction, Vec3 center, float radius, float& t);
    /// The same against a solid capsule round the segment a-b.
    static bool RayCapsule(Vec3 origin, Vec3 direction, Vec3 a, Vec3 b, float radius, float& t);
    /// The same against a box of half extents `half` round the origin, grown by `radius` (rounded
    /// edges and corners), in the box's own frame.
    static bool RayRoundedBox(Vec3 origin, Vec3 direction, Vec3 half, float radius, float& t);
};

} // namespace Platform
