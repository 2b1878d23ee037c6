/*
 * Builds rotations from an axis, Euler angles or a viewing direction, blends and compares them,
 * and turns them back into Euler angles. Euler and EulerAngles must keep to the same turning
 * order, and LookRotation goes through an orthonormal basis that FromBasis converts. Degenerate
 * input such as a zero axis, direction or quaternion yields the identity instead of a division by
 * zero.
 */
#include "platform/math/Quat.h"

#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Platform
{

Quat Quat::AngleAxis(float degrees, Vec3 axis)
{
    Vec3 n = axis.Normalized();
    if (n.SqrLength() == 0.0f)
        return Identity();
    float half = degrees * Mathf::DEG2RAD * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg)
{
    Quat qx = AngleAxis(xDeg, Vec3::Right());
    Quat qy = AngleAxis(yDeg, Vec3::Up());
    Quat qz = AngleAxis(zDeg, Vec3::Forward());
    // The rightmost factor acts on a vector first, so this order gives z, then x, then y.
    return qy * qx * qz;
}

static Quat FromBasis(Vec3 r, Vec3 u, Vec3 f)
{
    // Columns r, u, f of a rotation matrix.
    float m00 = r.x, m10 = r.y, m20 = r.z;
    float m01 = u.x, m11 = u.y, m21 = u.z;
    float m02 = f.x, m12 = f.y, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch divides by four times a component that is large enough, to avoid dividing by
    // nearly zero. A half turn about x has m00 = 1, m11 = m22 = -1 and trace -1, so the next
    // branch runs: s = 4 and q = (1, 0, 0, 0).
    if (trace > 0.0f)
    {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    }
    else if (m00 > m11 && m00 > m22)
    {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    }
    else if (m11 > m22)
    {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    }
    else
    {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up)
{
    Vec3 f = forward.Normalized();
    if (f.SqrLength() == 0.0f)
        return Identity();
    Vec3 r = Vec3::Cross(up, f).Normalized();
    if (r.SqrLength() == 0.0f)
    {
        // Forward parallel to up: any right vector perpendicular to forward serves.
        r = Vec3::Cross(Vec3::Forward(), f).Normalized();
        // Still zero when forward lies along z as well, which happens when up does too.
        if (r.SqrLength() == 0.0f)
            r = Vec3::Right();
    }
    // Recomputed from f and r so the basis is orthonormal even when the given up is tilted toward
    // forward.
    Vec3 u = Vec3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quat Quat::Slerp(Quat a, Quat b, float t)
{
    t = Mathf::Clamp01(t);
    float cosHalf = Dot(a, b);
    // q and -q are the same rotation; flipping one makes the blend take the shorter arc.
    if (cosHalf < 0.0f)
    {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosHalf = -cosHalf;
    }
    // Below about 3.6 degrees of rotation sinHalf nears zero, so a normalised linear blend
    // replaces the division by it.
    if (cosHalf > 0.9995f)
    {
        Quat q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return q.Normalized();
    }
    float half = std::acos(std::clamp(cosHalf, -1.0f, 1.0f));
    float sinHalf = std::sin(half);
    float wa = std::sin((1.0f - t) * half) / sinHalf;
    float wb = std::sin(t * half) / sinHalf;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

float Quat::Angle(Quat a, Quat b)
{
    // The absolute value treats q and -q as equal, and the cap keeps rounding from pushing acos
    // out of its domain.
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    // Differences under roughly 0.16 degrees read as 0. A quarter turn has d = 0.7071, whose acos
    // is 45 degrees, doubled to 90.
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::RAD2DEG;
}

Quat Quat::Normalized() const
{
    float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len < 1e-12f)
        return Identity();
    return {x / len, y / len, z / len, w / len};
}

static float WrapDegrees(float d)
{
    // fmod keeps the sign, hence the shift: -450 becomes -90, then 270.
    d = std::fmod(d, 360.0f);
    if (d < 0.0f)
        d += 360.0f;
    return d;
}

Vec3 Quat::EulerAngles() const
{
    // Inverse of Euler(): R = Ry * Rx * Rz.
    Vec3 r = *this * Vec3::Right();
    Vec3 u = *this * Vec3::Up();
    Vec3 f = *this * Vec3::Forward();
    float m12 = f.y; // row 1, column 2
    float sx = std::clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    // Near x = ±90 degrees the arguments of both atan2 calls shrink toward zero and no longer
    // determine y and z separately.
    if (std::fabs(sx) < 0.9999f)
    {
        ey = std::atan2(f.x, f.z);
        ez = std::atan2(r.y, u.y);
    }
    else
    {
        // Gimbal lock: fold the z turn into y.
        ey = std::atan2(-r.z, r.x);
        ez = 0.0f;
    }
    return {WrapDegrees(ex * Mathf::RAD2DEG), WrapDegrees(ey * Mathf::RAD2DEG),
            WrapDegrees(ez * Mathf::RAD2DEG)};
}

} // namespace Platform
