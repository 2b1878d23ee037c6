/*
 * Binds the box's edge lengths to scene data and hands later size changes to the physics world.
 */
#include "platform/physics/BoxCollider.h"

namespace Platform
{

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t)
{
    t.Base<Collider>();
    t.Field("m_size", &BoxCollider::m_size);
}

void BoxCollider::SetSize(Vec3 size)
{
    m_size = size;
    ShapeChanged();
}

} // namespace Platform
