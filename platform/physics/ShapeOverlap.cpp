/*
 * Decides whether two placed spheres, capsules or boxes overlap, using closed forms. The pair test
 * orders its two shapes by kind, so each combination is handled once; it then asks the other shape
 * about a sphere, compares a squared distance with a squared radius sum, or runs a separating-axis
 * test between boxes. The functions keep no state, and a pair without a closed form comes back as
 * unknown for the caller to settle.
 */
#include "platform/physics/ShapeOverlap.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Platform
{

float ShapeOverlap::PointSegmentSqr(Vec3 p, Vec3 a, Vec3 b)
{
    Vec3 ab = b - a;
    float len2 = ab.SqrLength();
    // The projection is clamped to the segment's ends: with a = (0,0,0), b = (2,0,0) and p =
    // (5,1,0), t is 6 / 4 past the end, that is 10 / 4 cut to 1, and the result is 9 + 1 = 10. A
    // segment of no length keeps t at 0, which avoids dividing by zero.
    float t = len2 > 0.0f ? std::clamp(Vec3::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).SqrLength();
}

float ShapeOverlap::SegmentSegmentSqr(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2)
{
    // Closest points of two segments, with the degenerate (point) cases handled first.
    const float eps = 1e-12f;
    Vec3 d1 = q1 - p1;
    Vec3 d2 = q2 - p2;
    Vec3 r = p1 - p2;
    float a = d1.SqrLength();
    float e = d2.SqrLength();
    float f = Vec3::Dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= eps && e <= eps)
        return r.SqrLength();
    if (a <= eps)
    {
        t = std::clamp(f / e, 0.0f, 1.0f);
    }
    else
    {
        float c = Vec3::Dot(d1, r);
        if (e <= eps)
        {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        }
        else
        {
            float b = Vec3::Dot(d1, d2);
            float denom = a * e - b * b;
            // Parallel segments bring denom to about 0 and have no single closest pair, so s may
            // start at 0; t then follows from s.
            s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Clamping t moves the closest point, so s is worked out again for that end of the
            // second segment.
            if (t < 0.0f)
            {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            }
            else if (t > 1.0f)
            {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).SqrLength();
}

bool ShapeOverlap::BoxesOverlap(const WorldShape& a, const WorldShape& b)
{
    // Separating axes: the 3 + 3 face normals and the 9 edge cross products.
    // Touching counts as separate, so every comparison is >=. Near-parallel
    // edges make a cross product axis degenerate: those tests get a little slack.
    const float eps = 1e-6f;
    float R[3][3];
    float AbsR[3][3];
    float SlackR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
        {
            R[i][j] = Vec3::Dot(a.axis[i], b.axis[j]);
            AbsR[i][j] = std::fabs(R[i][j]);
            SlackR[i][j] = AbsR[i][j] + eps;
        }
    Vec3 d = b.center - a.center;
    float t[3] = {Vec3::Dot(d, a.axis[0]), Vec3::Dot(d, a.axis[1]), Vec3::Dot(d, a.axis[2])};
    float ha[3] = {a.half.x, a.half.y, a.half.z};
    float hb[3] = {b.half.x, b.half.y, b.half.z};

    for (int i = 0; i < 3; ++i)
    {
        float rb = hb[0] * AbsR[i][0] + hb[1] * AbsR[i][1] + hb[2] * AbsR[i][2];
        if (std::fabs(t[i]) >= ha[i] + rb)
            return false;
    }
    for (int j = 0; j < 3; ++j)
    {
        float ra = ha[0] * AbsR[0][j] + ha[1] * AbsR[1][j] + ha[2] * AbsR[2][j];
        float proj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::fabs(proj) >= ra + hb[j])
            return false;
    }
    for (int i = 0; i < 3; ++i)
    {
        int i1 = (i + 1) % 3;
        int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j)
        {
            int j1 = (j + 1) % 3;
            int j2 = (j + 2) % 3;
            // The axis is a's edge i crossed with b's edge j. Parallel edges make it zero, and
            // without slack the test would read 0 >= 0 and call overlapping boxes separate. For
            // aligned boxes of half size 1 and i = j, it reads 0 >= 0.000004 instead, which is
            // false.
            float ra = ha[i1] * SlackR[i2][j] + ha[i2] * SlackR[i1][j];
            float rb = hb[j1] * SlackR[i][j2] + hb[j2] * SlackR[i][j1];
            float proj = std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]);
            if (proj >= ra + rb)
                return false;
        }
    }
    return true;
}

ShapeOverlap::Result ShapeOverlap::Test(const WorldShape& a, const WorldShape& b)
{
    auto result = [](bool overlap) { return overlap ? Result::Overlap : Result::Separate; };
    const WorldShape* x = &a;
    const WorldShape* y = &b;
    // Order the pair so that the sphere, then the capsule, comes first.
    auto rank = [](ShapeKind k) { return k == ShapeKind::Sphere ? 0 : (k == ShapeKind::Capsule ? 1 : 2); };
    if (rank(y->kind) < rank(x->kind))
        std::swap(x, y);

    if (x->kind == ShapeKind::Sphere)
        return result(y->OverlapsSphere(x->center, x->Radius()));
    if (x->kind == ShapeKind::Capsule && y->kind == ShapeKind::Capsule)
    {
        float sum = x->Radius() + y->Radius();
        // Strict on squares: radii 1 and 2 with a squared distance of 9 only touch, so they are
        // separate.
        return result(SegmentSegmentSqr(x->SegmentA(), x->SegmentB(), y->SegmentA(), y->SegmentB()) <
                      sum * sum);
    }
    if (x->kind == ShapeKind::Box && y->kind == ShapeKind::Box)
        return result(BoxesOverlap(*x, *y));
    // Capsule against box: a capsule whose core is a point is a sphere.
    if (x->half.y <= 0.0f)
        return result(y->OverlapsSphere(x->center, x->Radius()));
    // Only a capsule with a core of some length against a box gets here.
    return Result::Unknown;
}

} // namespace Platform
