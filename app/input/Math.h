#pragma once
#include "platform/math/Rgba.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace BaseSystem
{

/// Stateless helpers: percentage rolls, wrap-around, unclamped lerp, screen
/// directions and their sectors, nearest distances between points and segments.
/// All arithmetic is single precision.
class Math
{
public:
    /// Full turn in single precision; sector numbers depend on this exact value.
    static constexpr float TWO_PI = 6.2831855f;
    /// Degrees per radian in single precision.
    static constexpr float RAD_TO_DEG = 57.29578f;

    /// True with `rate` per cent (clamped to 0..100), drawn from the shared random source.
    static bool Random100(float rate);

    /// `val` wrapped into [min, max], both ends included (period max − min + 1).
    /// An inverted range (max < min) returns `val` unchanged.
    static int Repeat(int val, int min, int max);
    /// `val` wrapped into [min, max] (period max − min); max itself stays max.
    /// An empty or inverted range, or a value that cannot be stepped (infinite), returns `val` unchanged.
    static float Repeat(float val, float min, float max);
    /// Per component, at most one period up and then one down.
    static Platform::Vec2 Repeat(Platform::Vec2 val, Platform::Vec2 min, Platform::Vec2 max);
    static Platform::Vec3 Repeat(Platform::Vec3 val, Platform::Vec3 min, Platform::Vec3 max);
    static Platform::Rgba Repeat(Platform::Rgba val, Platform::Rgba min, Platform::Rgba max);

    /// start + (end − start) × t, t not clamped.
    static Platform::Vec3 NoClampLerp(Platform::Vec3 start, Platform::Vec3 end, float t);

    /// Direction from start to end in radians (−π..π), from +x towards +y.
    static float CalcRadian(Platform::Vec2 start, Platform::Vec2 end);
    /// The same in degrees.
    static float CalcDegree(Platform::Vec2 start, Platform::Vec2 end);
    /// Sector of that direction among `divCount` equal sectors counted from +x
    /// towards +y; with `isHalfOffset` sector 0 is centred on +x. −1 for no sectors.
    /// A direction a hair below +x rounds up to `divCount` itself.
    static int CalcAngleType(int divCount, Platform::Vec2 start, Platform::Vec2 end, bool isHalfOffset);

    /// Distance from `point` to the segment; `lineNearestTargetRate` gets where the
    /// nearest point lies (0 start, 1 end; NaN for a segment without length).
    static float CalcNearDistancePointToLine(Platform::Vec3 point, Platform::Vec3 lineStart,
                                             Platform::Vec3 lineEnd, float& lineNearestTargetRate);
    /// Distance between two segments, with the rates of the nearest points on each.
    /// For parallel segments the rate on segment 2 is that of the foot of its
    /// line, not clamped.
    static float CalcNearDistanceLineToLine(Platform::Vec3 line1StartPoint, Platform::Vec3 line1EndPoint,
                                            Platform::Vec3 line2StartPoint, Platform::Vec3 line2EndPoint,
                                            float& line1NearestTargetRate, float& line2NearestTargetRate);
};

} // namespace BaseSystem
