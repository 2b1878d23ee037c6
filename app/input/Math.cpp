#include "app/input/Math.h"

#include "platform/core/runtime/Random.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using Platform::Rgba;
using Platform::Vec2;
using Platform::Vec3;

namespace BaseSystem
{

namespace
{
// Below the range: one period up; then, above it: one period down.
float StepOnce(float val, float min, float max)
{
    const float period = max - min;
    if (val < min)
        val += period;
    if (val > max)
        val -= period;
    return val;
}
} // namespace

bool Math::Random100(float rate)
{
    rate = Platform::Mathf::Clamp(rate, 0.0f, 100.0f);
    return Platform::Random::Range(0.0f, 100.0f) <= rate;
}

int Math::Repeat(int val, int min, int max)
{
    if (max < min)
        return val; // no period to step by: the plain loop would never end
    // Adding or subtracting the period until the value is inside ends at the one
    // value of the range congruent to `val`; compute it at once, in 64 bits so
    // that a range spanning every int does not overflow.
    const int64_t period = static_cast<int64_t>(max) - min + 1;
    int64_t offset = (static_cast<int64_t>(val) - min) % period;
    if (offset < 0)
        offset += period;
    return static_cast<int>(min + offset);
}

float Math::Repeat(float val, float min, float max)
{
    const float period = max - min;
    if (!(period > 0.0f) || !std::isfinite(val) || !std::isfinite(period))
        return val; // empty, inverted or unbounded range, or infinity: nothing to wrap to
    while (val < min)
    {
        const float next = val + period;
        if (next == val)
        {
            // Too far out to step by the period: finish in one go.
            const float offset = std::fmod(val - min, period);
            return offset == 0.0f ? min : min + offset + period;
        }
        val = next;
    }
    while (val > max)
    {
        const float next = val - period;
        if (next == val)
            return min + std::fmod(val - min, period);
        val = next;
    }
    return val;
}

Vec2 Math::Repeat(Vec2 val, Vec2 min, Vec2 max)
{
    return {StepOnce(val.x, min.x, max.x), StepOnce(val.y, min.y, max.y)};
}

Vec3 Math::Repeat(Vec3 val, Vec3 min, Vec3 max)
{
    return {StepOnce(val.x, min.x, max.x), StepOnce(val.y, min.y, max.y), StepOnce(val.z, min.z, max.z)};
}

Rgba Math::Repeat(Rgba val, Rgba min, Rgba max)
{
    return {StepOnce(val.r, min.r, max.r), StepOnce(val.g, min.g, max.g), StepOnce(val.b, min.b, max.b),
            StepOnce(val.a, min.a, max.a)};
}

Vec3 Math::NoClampLerp(Vec3 start, Vec3 end, float t)
{
    return start + (end - start) * t;
}

float Math::CalcRadian(Vec2 start, Vec2 end)
{
    return std::atan2(end.y - start.y, end.x - start.x);
}

float Math::CalcDegree(Vec2 start, Vec2 end)
{
    return CalcRadian(start, end) * RAD_TO_DEG;
}

int Math::CalcAngleType(int divCount, Vec2 start, Vec2 end, bool isHalfOffset)
{
    if (divCount == 0)
        return -1;
    float angle = CalcRadian(start, end);
    const float n = static_cast<float>(divCount);
    if (isHalfOffset)
        angle = (TWO_PI / n) * 0.5f + angle;
    if (angle < 0.0f)
        angle = angle + TWO_PI;
    return static_cast<int>(angle / TWO_PI * n);
}

float Math::CalcNearDistancePointToLine(Vec3 point, Vec3 lineStart, Vec3 lineEnd,
                                        float& lineNearestTargetRate)
{
    constexpr float eps = Platform::Mathf::EPSILON;
    const Vec3 v = lineEnd - lineStart;
    const Vec3 w = point - lineStart;
    const float length = v.Length();
    float distance = 0.0f;
    float along = 0.0f;
    if (Vec3::Dot(v, w) < eps)
    {
        distance = w.Length();
        along = 0.0f;
    }
    else if (Vec3::Dot(lineStart - lineEnd, point - lineEnd) < eps)
    {
        distance = (point - lineEnd).Length();
        along = length;
    }
    else
    {
        // v · w > 0 here, so the segment has a length to divide by.
        distance = Vec3::Cross(v, w).Length() / length;
        along = Vec3::Dot(v / length, w);
    }
    lineNearestTargetRate = along / length;
    return distance;
}

float Math::CalcNearDistanceLineToLine(Vec3 line1StartPoint, Vec3 line1EndPoint, Vec3 line2StartPoint,
                                       Vec3 line2EndPoint, float& line1NearestTargetRate,
                                       float& line2NearestTargetRate)
{
    constexpr float eps = Platform::Mathf::EPSILON;
    const Vec3 s1 = line1StartPoint;
    const Vec3 e1 = line1EndPoint;
    const Vec3 s2 = line2StartPoint;
    const Vec3 e2 = line2EndPoint;
    const Vec3 d1 = e1 - s1;
    const Vec3 d2 = e2 - s2;
    const Vec3 r = s2 - s1;
    const float a = Vec3::Dot(d2, d2);
    const float b = Vec3::Dot(d1, d2);
    const float c = Vec3::Dot(r, d2);
    float rate1 = 0.0f;
    float rate2 = 0.0f;

    if (a > 0.0f)
    {
        const Vec3 u = d2 * (b / a) - d1;
        const Vec3 t = d2 * (c / a) - r;
        const float uu = Vec3::Dot(u, u);
        if (uu < eps)
        {
            // Parallel (or segment 1 is a point): the nearest pair is among the end
            // points and the foot of S1 on the whole line through segment 2.
            rate2 = -c / a;
            const Vec3 foot = s2 + d2 * rate2;
            const float best = std::min({(s1 - s2).SqrLength(), (s1 - e2).SqrLength(), (e1 - s2).SqrLength(),
                                         (e1 - e2).SqrLength(), (s1 - foot).SqrLength()});
            line1NearestTargetRate = 0.0f;
            line2NearestTargetRate = rate2;
            return std::sqrt(best);
        }
        rate1 = Platform::Mathf::Clamp01(Vec3::Dot(u, t) / uu);
        rate2 = Platform::Mathf::Clamp01(Vec3::Dot(d1 * rate1 - r, d2) / a);
    }

    line1NearestTargetRate = rate1;
    line2NearestTargetRate = rate2;
    const Vec3 p1 = s1 + d1 * rate1;
    const Vec3 p2 = s2 + d2 * rate2;
    return (p2 - p1).Length();
}

} // namespace BaseSystem
