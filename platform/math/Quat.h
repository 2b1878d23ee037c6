#pragma once
#include "platform/math/Vec3.h"

namespace Platform
{

/// A unit rotation quaternion (x, y, z, w).
struct Quat
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat Identity() { return {0, 0, 0, 1}; }
    /// Rotation by `degrees` about `axis` (normalised here).
    static Quat AngleAxis(float degrees, Vec3 axis);
    /// Rotation from Euler angles in degrees, applied z, then x, then y (about world axes).
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
    /// Rotation whose forward (+z) points along `forward` with `up` as near to up as possible.
    /// A zero forward gives the identity.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    /// Spherical interpolation along the shorter arc, t clamped to 0..1.
    static Quat Slerp(Quat a, Quat b, float t);
    static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// Angle between two rotations in degrees.
    static float Angle(Quat a, Quat b);

    /// Inline: every placed collider and world pose turns vectors, many times a step.
    Quat operator*(Quat o) const
    {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    /// Rotates v.
    Vec3 operator*(Vec3 v) const
    {
        const Vec3 qv{x, y, z};
        const Vec3 t = Vec3::Cross(qv, v) * 2.0f;
        return v + t * w + Vec3::Cross(qv, t);
    }
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;
    /// Euler angles in degrees, each in 0..360, the inverse of Euler().
    Vec3 EulerAngles() const;
};

} // namespace Platform
