/*
 * Ties a collider's settings to its entry in the physics world, from waking to destruction.
 * Setters store the value first and forward it only while the collider is registered; otherwise
 * registration picks it up later. Position queries sync pending transform changes before reading
 * the world.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace Platform
{

void Collider::Describe(TypeBuilder<Collider>& t)
{
    t.Field("m_isTrigger", &Collider::m_isTrigger);
    t.Field("m_enabled", &Collider::m_enabled);
    t.Field("m_center", &Collider::m_center);
}

void Collider::Awake()
{
    // Must come before AddCollider, which copies Enabled() into the new world entry.
    if (!m_enabled)
        SetEnabled(false);
    PhysicsSystem::Get().AddCollider(*this);
}

void Collider::OnDestroy()
{
    PhysicsSystem::Get().RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool isTrigger)
{
    m_isTrigger = isTrigger;
    if (InWorld())
        PhysicsSystem::Get().World().SetColliderTrigger(m_worldId, isTrigger);
}

void Collider::OnEnabledChanged()
{
    // Keeps only the collider's own switch; an inactive parent affects the world's flag, not this
    // field.
    m_enabled = Enabled();
    if (InWorld())
        PhysicsSystem::Get().World().SetColliderEnabled(m_worldId,
                                                        m_enabled && GetGameObject().ActiveInHierarchy());
}

void Collider::ShapeChanged()
{
    if (InWorld())
        PhysicsSystem::Get().World().SetColliderShape(m_worldId, Shape());
}

Rigidbody* Collider::AttachedRigidbody() const
{
    if (!InWorld())
        return nullptr;
    PhysicsSystem& physics = PhysicsSystem::Get();
    // The sync can move the collider to another body, so the owner is looked up afterwards.
    physics.SyncTransforms();
    BodyId body = physics.World().ColliderBody(m_worldId);
    return body.IsNull() ? nullptr : static_cast<Rigidbody*>(physics.World().BodyUser(body));
}

Bounds Collider::GetBounds() const
{
    if (!InWorld())
    {
        // Unregistered colliders report a box of zero size at their centre.
        Vec3 p = GetTransform().TransformPoint(m_center);
        return {p, {}};
    }
    PhysicsSystem& physics = PhysicsSystem::Get();
    physics.SyncTransforms();
    return physics.World().ColliderBounds(m_worldId);
}

Vec3 Collider::ClosestPoint(Vec3 position) const
{
    if (!InWorld())
        return position;
    PhysicsSystem& physics = PhysicsSystem::Get();
    physics.SyncTransforms();
    return physics.World().ColliderWorldShape(m_worldId).ClosestPoint(position);
}

} // namespace Platform
