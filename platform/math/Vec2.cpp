/*
 * Blends two vectors per component, with t limited to 0..1.
 */
#include "platform/math/Vec2.h"

#include "platform/math/Mathf.h"

namespace Platform
{

Vec2 Vec2::Lerp(Vec2 a, Vec2 b, float t)
{
    t = Mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

} // namespace Platform
