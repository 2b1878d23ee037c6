/*
 * Registers the first bounds component to wake as the current one and answers position questions
 * against its rectangle. KeepInside goes through Current to Clamp; Contains and Clamp read the
 * object's position on every call, so the rectangle moves with it.
 */
#include "game/field/FieldBounds.h"

#include "platform/core/objects/Handle.h"
#include "platform/core/objects/Transform.h"

#include <algorithm>
#include <cmath>

using namespace Platform;

namespace Pellora
{

namespace
{
// A handle, not a pointer: it reads absent once the scene that held the bounds is gone.
Handle<FieldBounds> s_current;
} // namespace

void FieldBounds::Describe(TypeBuilder<FieldBounds>& t)
{
    t.Field("m_size", &FieldBounds::m_size);
}

void FieldBounds::Awake()
{
    if (!s_current)
        s_current = this;
}

FieldBounds* FieldBounds::Current()
{
    FieldBounds* current = s_current.Get();
    // Inactive or disabled bounds count as none, so KeepInside then returns its point unchanged.
    return current && current->IsActiveAndEnabled() ? current : nullptr;
}

Vec3 FieldBounds::KeepInside(Vec3 point)
{
    const FieldBounds* bounds = Current();
    return bounds ? bounds->Clamp(point, BODY_MARGIN) : point;
}

bool FieldBounds::Contains(Vec3 point) const
{
    const Vec3 centre = GetTransform().Position();
    return std::abs(point.x - centre.x) <= m_size.x * 0.5f && std::abs(point.z - centre.z) <= m_size.y * 0.5f;
}

Vec3 FieldBounds::Clamp(Vec3 point, float margin) const
{
    const Vec3 centre = GetTransform().Position();
    // A size of 56 and margin 0.7 leave 27.3 each way. A margin above half the size collapses to
    // the centre, since std::clamp needs ordered limits.
    const float hx = std::max(0.0f, m_size.x * 0.5f - margin);
    const float hz = std::max(0.0f, m_size.y * 0.5f - margin);
    return {std::clamp(point.x, centre.x - hx, centre.x + hx), point.y,
            std::clamp(point.z, centre.z - hz, centre.z + hz)};
}

} // namespace Pellora
