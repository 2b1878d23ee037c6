#pragma once
#include "platform/physics/WorldShape.h"

namespace Platform
{

/// Exact overlap tests between two placed shapes, for trigger pairs. Every
/// combination of sphere, box and capsule has a closed form here except
/// capsule against box, which the world hands to Bullet's GJK.
class ShapeOverlap
{
public:
    enum class Result
    {
        Separate,
        Overlap,
        Unknown, ///< no closed form for this pair; use a general test
    };

    /// Strict overlap (touching surfaces do not count).
    static Result Test(const WorldShape& a, const WorldShape& b);

    /// Squared distance between segments p1-q1 and p2-q2.
    static float SegmentSegmentSqr(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2);
    /// Squared distance from `p` to segment a-b.
    static float PointSegmentSqr(Vec3 p, Vec3 a, Vec3 b);
    /// Separating-axis test of two oriented boxes.
    static bool BoxesOverlap(const WorldShape& a, const WorldShape& b);
};

} // namespace Platform
