#include "platform/physics/ShapeSweep.h"

#include "platform/physics/ShapeOverlap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform
{

bool ShapeSweep::RaySphere(Vec3 origin, Vec3 direction, Vec3 center, float radius, float& t)
{
    const Vec3 m = origin - center;
    const float outside = Vec3::Dot(m, m) - radius * radius;
    if (outside <= 0.0f)
    {
        t = 0.0f;
        return true;
    }
    const float b = Vec3::Dot(m, direction);
    const float a = Vec3::Dot(direction, direction);
    if (b >= 0.0f || a <= 0.0f)
        return false; // outside and not moving closer
    const float disc = b * b - a * outside;
    if (disc < 0.0f)
        return false;
    t = (-b - std::sqrt(disc)) / a;
    return true;
}

bool ShapeSweep::RayCapsule(Vec3 origin, Vec3 direction, Vec3 a, Vec3 b, float radius, float& t)
{
    if (ShapeOverlap::PointSegmentSqr(origin, a, b) <= radius * radius)
    {
        t = 0.0f;
        return true;
    }
    const Vec3 ab = b - a;
    const Vec3 m = origin - a;
    const float dd = Vec3::Dot(ab, ab);
    const float md = Vec3::Dot(m, ab);
    const float nd = Vec3::Dot(direction, ab);
    const float nn = Vec3::Dot(direction, direction);
    float best = std::numeric_limits<float>::max();
    // The side: the ray against the infinite cylinder round the core, kept where it meets the core's span.
    const float A = dd * nn - nd * nd;
    if (A > 1e-6f * dd * nn)
    {
        const float C = dd * (Vec3::Dot(m, m) - radius * radius) - md * md;
        const float B = dd * Vec3::Dot(m, direction) - nd * md;
        const float disc = B * B - A * C;
        if (disc < 0.0f)
            return false; // past the infinite cylinder, so past the capsule too
        const float side = (-B - std::sqrt(disc)) / A;
        const float along = md + side * nd;
        if (side >= 0.0f && along >= 0.0f && along <= dd)
            best = side;
    }
    // The ends: a ray coming in along the core, or past the side's span, meets a half sphere first.
    float end = 0.0f;
    if (RaySphere(origin, direction, a, radius, end))
        best = std::min(best, end);
    if (RaySphere(origin, direction, b, radius, end))
        best = std::min(best, end);
    if (best == std::numeric_limits<float>::max())
        return false;
    t = best;
    return true;
}

bool ShapeSweep::RayRoundedBox(Vec3 origin, Vec3 direction, Vec3 half, float radius, float& t)
{
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    const float h[3] = {half.x, half.y, half.z};
    // The box grown by the radius on every side holds the rounded one: the ray has to enter it first.
    float enter = 0.0f;
    float leave = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i)
    {
        const float e = h[i] + radius;
        if (std::fabs(d[i]) < 1e-12f)
        {
            if (o[i] < -e || o[i] > e)
                return false;
            continue;
        }
        const float inv = 1.0f / d[i];
        float lo = (-e - o[i]) * inv;
        float hi = (e - o[i]) * inv;
        if (lo > hi)
            std::swap(lo, hi);
        enter = std::max(enter, lo);
        leave = std::min(leave, hi);
        if (enter > leave)
            return false;
    }
    // Beyond at most one side of the box itself, the entry point is on a flat face of the rounded box.
    float c[3];
    int beyond = 0;
    int within = 0;
    for (int i = 0; i < 3; ++i)
    {
        const float p = o[i] + d[i] * enter;
        c[i] = p < 0.0f ? -h[i] : h[i];
        if (std::fabs(p) > h[i])
            ++beyond;
        else
            within = i;
    }
    if (beyond <= 1)
    {
        t = enter;
        return true;
    }
    const Vec3 corner{c[0], c[1], c[2]};
    auto along = [&](int axis, float at)
    {
        float e[3] = {c[0], c[1], c[2]};
        e[axis] = at;
        return Vec3{e[0], e[1], e[2]};
    };
    // By an edge: its rounding is a capsule along the one axis the point lies within.
    if (beyond == 2)
        return RayCapsule(origin, direction, along(within, -h[within]), along(within, h[within]), radius, t);
    // By a corner: the rounding of the three edges that meet there.
    bool found = false;
    for (int i = 0; i < 3; ++i)
    {
        float edge = 0.0f;
        if (RayCapsule(origin, direction, corner, along(i, -c[i]), radius, edge) && (!found || edge < t))
        {
            t = edge;
            found = true;
        }
    }
    return found;
}

bool ShapeSweep::Sphere(float radius, Vec3 from, Vec3 to, const WorldShape& shape, float maxFraction,
                        Hit& hit)
{
    const Vec3 d = to - from;
    float t = 0.0f;
    bool found = false;
    switch (shape.kind)
    {
    case ShapeKind::Sphere:
        found = RaySphere(from, d, shape.center, shape.Radius() + radius, t);
        break;
    case ShapeKind::Capsule:
        found = RayCapsule(from, d, shape.SegmentA(), shape.SegmentB(), shape.Radius() + radius, t);
        break;
    case ShapeKind::Box:
    {
        const Vec3 rel = from - shape.center;
        const Vec3 localFrom{Vec3::Dot(rel, shape.axis[0]), Vec3::Dot(rel, shape.axis[1]),
                             Vec3::Dot(rel, shape.axis[2])};
        const Vec3 localDir{Vec3::Dot(d, shape.axis[0]), Vec3::Dot(d, shape.axis[1]),
                            Vec3::Dot(d, shape.axis[2])};
        found = RayRoundedBox(localFrom, localDir, shape.half, radius, t);
        break;
    }
    }
    if (!found || t > maxFraction)
        return false;
    const Vec3 center = from + d * t;
    hit.fraction = t;
    hit.point = shape.ClosestPoint(center);
    const Vec3 n = center - hit.point;
    hit.normal = n.SqrLength() > 1e-12f ? n.Normalized() : (from - to).Normalized();
    return true;
}

} // namespace Platform
