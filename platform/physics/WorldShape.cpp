/*
 * Turns a collider's local shape into a world-space solid and answers bounds, nearest-point and
 * sphere-overlap questions about it. From folds the scale into the centre and half sizes once; the
 * queries then switch on kind and project onto the axes. They rely on those axes being unit length
 * and on half holding what From stores for that kind.
 */
#include "platform/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

namespace Platform
{

namespace
{
float Component(Vec3 v, int i)
{
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}
} // namespace

WorldShape WorldShape::From(const ColliderShape& shape, Vec3 position, Quat rotation, Vec3 scale)
{
    WorldShape w;
    Vec3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    // The centre takes the signed scale, so a mirrored object mirrors its offset; sizes use the
    // absolute scale and never turn negative.
    w.center = position + rotation * Vec3::Scale(scale, shape.center);
    w.axis[0] = rotation * Vec3::Right();
    w.axis[1] = rotation * Vec3::Up();
    w.axis[2] = rotation * Vec3::Forward();
    w.kind = shape.kind;
    switch (shape.kind)
    {
    case ShapeKind::Box:
        w.half = Vec3{std::fabs(shape.size.x) * s.x, std::fabs(shape.size.y) * s.y,
                      std::fabs(shape.size.z) * s.z} *
                 0.5f;
        break;
    case ShapeKind::Sphere:
        // The largest factor wins, so radius 0.5 at scale (1, 3, 2) becomes 1.5.
        w.half = {std::fabs(shape.radius) * std::max({s.x, s.y, s.z}), 0, 0};
        break;
    case ShapeKind::Capsule:
    {
        int d = std::clamp(shape.direction, 0, 2);
        w.direction = static_cast<uint8_t>(d);
        float cross = std::max(Component(s, (d + 1) % 3), Component(s, (d + 2) % 3));
        float r = std::fabs(shape.radius) * cross;
        // Height includes both caps and is kept to at least one diameter. Radius 0.5 with height 2
        // leaves a core half length of 0.5; height 0.6 leaves 0.
        float halfHeight = std::max(std::fabs(shape.height) * Component(s, d) * 0.5f, r);
        w.half = {r, halfHeight - r, 0};
        break;
    }
    }
    return w;
}

Vec3 WorldShape::Extent() const
{
    switch (kind)
    {
    case ShapeKind::Box:
    {
        // Sums how far the three half edges reach along world axis i; a box with half extents of 1
        // turned 45 degrees about up reaches about 1.41 on x and z.
        auto e = [&](int i)
        {
            return std::fabs(Component(axis[0], i)) * half.x + std::fabs(Component(axis[1], i)) * half.y +
                   std::fabs(Component(axis[2], i)) * half.z;
        };
        return {e(0), e(1), e(2)};
    }
    case ShapeKind::Sphere:
        return {half.x, half.x, half.x};
    case ShapeKind::Capsule:
    {
        Vec3 a = axis[direction];
        return Vec3{std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)} * half.y + Vec3{half.x, half.x, half.x};
    }
    }
    return {};
}

Vec3 WorldShape::ClosestPoint(Vec3 p) const
{
    switch (kind)
    {
    case ShapeKind::Box:
    {
        Vec3 d = p - center;
        Vec3 q = center;
        q += axis[0] * std::clamp(Vec3::Dot(d, axis[0]), -half.x, half.x);
        q += axis[1] * std::clamp(Vec3::Dot(d, axis[1]), -half.y, half.y);
        q += axis[2] * std::clamp(Vec3::Dot(d, axis[2]), -half.z, half.z);
        return q;
    }
    case ShapeKind::Sphere:
    case ShapeKind::Capsule:
    {
        Vec3 core = center;
        if (kind == ShapeKind::Capsule)
        {
            Vec3 a = axis[direction];
            core = center + a * std::clamp(Vec3::Dot(p - center, a), -half.y, half.y);
        }
        Vec3 d = p - core;
        float len = d.Length();
        // Also catches a point exactly on the core, where len is 0 and must not divide.
        if (len <= half.x)
            return p;
        return core + d * (half.x / len);
    }
    }
    return p;
}

bool WorldShape::OverlapsSphere(Vec3 c, float r) const
{
    switch (kind)
    {
    case ShapeKind::Box:
    {
        Vec3 d = c - center;
        float sqr = 0.0f;
        for (int i = 0; i < 3; ++i)
        {
            float t = Vec3::Dot(d, axis[i]);
            float h = Component(half, i);
            float excess = std::fabs(t) - h;
            // Only the distance beyond a face counts: excesses of 3 and 4 sum to 25, so a radius
            // of 5 merely touches.
            if (excess > 0.0f)
                sqr += excess * excess;
        }
        return sqr < r * r;
    }
    case ShapeKind::Sphere:
    {
        float sum = r + half.x;
        return (c - center).SqrLength() < sum * sum;
    }
    case ShapeKind::Capsule:
    {
        Vec3 a = axis[direction];
        Vec3 core = center + a * std::clamp(Vec3::Dot(c - center, a), -half.y, half.y);
        float sum = r + half.x;
        return (c - core).SqrLength() < sum * sum;
    }
    }
    return false;
}

} // namespace Platform
