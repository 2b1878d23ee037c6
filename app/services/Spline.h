#pragma once
#include "platform/math/Vec3.h"

namespace MirvoLib
{

/// Points on splines through control points.
class Spline
{
public:
    /// The point at `t` (not clamped) on the uniform Catmull-Rom segment from p1 to p2 (tension ½).
    static Platform::Vec3 CatmullRom(float t, Platform::Vec3 p0, Platform::Vec3 p1, Platform::Vec3 p2,
                                     Platform::Vec3 p3);
};

} // namespace MirvoLib
