/*
 * Interpolates vectors and measures the angles between them in degrees.
 */
#include "platform/math/Vec3.h"

#include "platform/math/Mathf.h"

#include <algorithm>

namespace Platform
{

Vec3 Vec3::Lerp(Vec3 a, Vec3 b, float t)
{
    t = Mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

float Vec3::Angle(Vec3 from, Vec3 to)
{
    float denom = std::sqrt(from.SqrLength() * to.SqrLength());
    if (denom < 1e-15f)
        return 0.0f;
    // Rounding can push the quotient of parallel vectors just past 1, where acos gives NaN.
    float cosine = std::clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::RAD2DEG;
}

float Vec3::SignedAngle(Vec3 from, Vec3 to, Vec3 axis)
{
    float unsignedAngle = Angle(from, to);
    // A zero product counts as positive, so opposite vectors give 180, not -180.
    float sign = Dot(axis, Cross(from, to)) < 0.0f ? -1.0f : 1.0f;
    return unsignedAngle * sign;
}

} // namespace Platform
