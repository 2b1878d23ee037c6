/*
 * Evaluates a spline segment as a cubic polynomial in t.
 */
#include "app/services/Spline.h"

namespace MirvoLib
{

Platform::Vec3 Spline::CatmullRom(float t, Platform::Vec3 p0, Platform::Vec3 p1, Platform::Vec3 p2,
                                  Platform::Vec3 p3)
{
    float t2 = t * t;
    float t3 = t2 * t;
    // At t = 0 only 2·p1 remains, halved to p1; at t = 1 the terms sum to 2·p2, giving p2.
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

} // namespace MirvoLib
