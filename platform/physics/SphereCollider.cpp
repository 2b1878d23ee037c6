/*
 * Registers the radius as a scene data field and calls ShapeChanged only when a new value really
 * differs.
 */
#include "platform/physics/SphereCollider.h"

namespace Platform
{

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t)
{
    t.Base<Collider>();
    t.Field("m_radius", &SphereCollider::m_radius);
}

void SphereCollider::SetRadius(float radius)
{
    if (radius == m_radius)
        return;
    m_radius = radius;
    ShapeChanged();
}

} // namespace Platform
