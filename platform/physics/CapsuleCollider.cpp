/*
 * Hands the capsule's settings to scene data and the physics world; changing the radius pushes a
 * new shape.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

namespace Platform
{

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t)
{
    t.Base<Collider>();
    t.Field("m_radius", &CapsuleCollider::m_radius);
    t.Field("m_height", &CapsuleCollider::m_height);
    t.Field("m_direction", &CapsuleCollider::m_direction);
}

ColliderShape CapsuleCollider::Shape() const
{
    // Out-of-range scene values still give an axis: 7 becomes 2, -1 becomes 0.
    return ColliderShape::Capsule(m_radius, m_height, std::clamp(m_direction, 0, 2), m_center);
}

void CapsuleCollider::SetRadius(float radius)
{
    m_radius = radius;
    ShapeChanged();
}

} // namespace Platform
