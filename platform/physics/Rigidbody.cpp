/*
 * Forwards calls on the component to the body that stands for it in the physics world, found
 * through m_worldId. Mass, drag, gravity, kinematic and rotation-freeze settings live in the
 * component's own fields, and their setters also pass the new value to the world once the body is
 * registered. Velocities, forces and moves have no field here, so without a registered body the
 * setters drop them and the velocity getters return zero.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/PhysicsSystem.h"

namespace Platform
{

void Rigidbody::Describe(TypeBuilder<Rigidbody>& t)
{
    // These strings are the names scene data uses, so renaming one cuts the field off from scenes
    // that use the old name.
    t.Field("m_mass", &Rigidbody::m_mass);
    t.Field("m_drag", &Rigidbody::m_drag);
    t.Field("m_angularDrag", &Rigidbody::m_angularDrag);
    t.Field("m_useGravity", &Rigidbody::m_useGravity);
    t.Field("m_isKinematic", &Rigidbody::m_isKinematic);
    t.Field("m_freezeRotation", &Rigidbody::m_freezeRotation);
}

void Rigidbody::Awake()
{
    PhysicsSystem::Get().AddBody(*this);
}

void Rigidbody::OnDestroy()
{
    PhysicsSystem::Get().RemoveBody(*this);
}

namespace
{
// Null while the body has no world id, so callers test the result before they hand m_worldId to
// the world.
PhysicsWorld* WorldOf(const Rigidbody& body)
{
    return body.InWorld() ? &PhysicsSystem::Get().World() : nullptr;
}
} // namespace

Vec3 Rigidbody::Velocity() const
{
    PhysicsWorld* w = WorldOf(*this);
    return w ? w->BodyVelocity(m_worldId) : Vec3{};
}

void Rigidbody::SetVelocity(Vec3 velocity)
{
    if (PhysicsWorld* w = WorldOf(*this))
        w->SetBodyVelocity(m_worldId, velocity);
}

Vec3 Rigidbody::AngularVelocity() const
{
    PhysicsWorld* w = WorldOf(*this);
    return w ? w->BodyAngularVelocity(m_worldId) : Vec3{};
}

void Rigidbody::SetAngularVelocity(Vec3 velocity)
{
    if (PhysicsWorld* w = WorldOf(*this))
        w->SetBodyAngularVelocity(m_worldId, velocity);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode)
{
    if (PhysicsWorld* w = WorldOf(*this))
        w->AddBodyForce(m_worldId, force, mode);
}

void Rigidbody::MovePosition(Vec3 position)
{
    if (PhysicsWorld* w = WorldOf(*this))
        w->MoveBodyPosition(m_worldId, position);
}

void Rigidbody::MoveRotation(Quat rotation)
{
    if (PhysicsWorld* w = WorldOf(*this))
        w->MoveBodyRotation(m_worldId, rotation);
}

Vec3 Rigidbody::Position() const
{
    if (!InWorld())
        return GetTransform().Position();
    // The sync has to come before the read, or the pose would miss whatever the sync changes in
    // the world.
    PhysicsSystem::Get().SyncTransforms();
    return PhysicsSystem::Get().World().BodyPosition(m_worldId);
}

Quat Rigidbody::Rotation() const
{
    if (!InWorld())
        return GetTransform().Rotation();
    PhysicsSystem::Get().SyncTransforms();
    return PhysicsSystem::Get().World().BodyRotation(m_worldId);
}

void Rigidbody::SetMass(float mass)
{
    m_mass = mass;
    if (PhysicsWorld* w = WorldOf(*this))
        w->SetBodyMass(m_worldId, mass);
}

void Rigidbody::SetIsKinematic(bool kinematic)
{
    m_isKinematic = kinematic;
    if (PhysicsWorld* w = WorldOf(*this))
        w->SetBodyKinematic(m_worldId, kinematic);
}

void Rigidbody::SetUseGravity(bool useGravity)
{
    m_useGravity = useGravity;
    if (PhysicsWorld* w = WorldOf(*this))
        w->SetBodyUseGravity(m_worldId, useGravity);
}

void Rigidbody::SetFreezeRotation(bool freeze)
{
    m_freezeRotation = freeze;
    if (PhysicsWorld* w = WorldOf(*this))
        w->SetBodyFreezeRotation(m_worldId, freeze);
}

void Rigidbody::SetDrag(float drag)
{
    // The world takes both drags in one call, so the stored angular drag goes along unchanged.
    m_drag = drag;
    if (PhysicsWorld* w = WorldOf(*this))
        w->SetBodyDrag(m_worldId, m_drag, m_angularDrag);
}

} // namespace Platform
