// [SECTION] Rigid bodies: compounds, filters, moves
// The rest of the world lives in PhysicsWorld.cpp, PhysicsWorldColliders.cpp and PhysicsWorldQueries.cpp.
#include "platform/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Platform
{

namespace
{
// Drag as 1 / (1 + drag x dt) per step, given to Bullet as its damping
// (the fraction of velocity lost per second) at the default step.
float DampingOf(float drag)
{
    const float step = 0.02f;
    if (drag <= 0.0f)
        return 0.0f;
    return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * step), 1.0f / step), 0.0f, 1.0f);
}
} // namespace

// ---------------------------------------------------------------------------
// [SECTION] Rigid bodies: compounds, filters, moves
// ---------------------------------------------------------------------------

void PhysicsWorld::Impl::RebuildCompound(int id)
{
    BodyRecord& b = bodies[static_cast<size_t>(id)];
    btCompoundShape& compound = *b.compound;
    while (compound.getNumChildShapes() > 0)
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    btTransform inverse = b.rb->getWorldTransform().inverse();
    for (int c : b.colliders)
    {
        const ColliderHot& h = hot[static_cast<size_t>(c)];
        if (!h.Live() || h.IsTrigger() || !cold[static_cast<size_t>(c)].btShape)
            continue;
        compound.addChildShape(inverse * ShapeTransform(h.shape), cold[static_cast<size_t>(c)].btShape);
    }
    bool hasSolid = compound.getNumChildShapes() > 0;
    if (!b.kinematic)
    {
        btVector3 inertia(1, 1, 1);
        if (hasSolid)
            compound.calculateLocalInertia(b.mass, inertia);
        else
            inertia *= 0.4f * b.mass; // a unit sphere's, for a body with only triggers
        b.rb->setMassProps(b.mass, inertia);
        b.rb->updateInertiaTensor();
    }
    if (b.inWorld)
    {
        dynamics.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(b.rb->getBroadphaseHandle(),
                                                                                 &dispatcher);
        dynamics.updateSingleAabb(b.rb.get());
    }
    if (hasSolid != b.hasSolid)
    {
        b.hasSolid = hasSolid;
        UpdateBodyFilter(id);
    }
}

void PhysicsWorld::Impl::AddToWorld(int id)
{
    BodyRecord& b = bodies[static_cast<size_t>(id)];
    if (b.inWorld)
        return;
    // Kinematic bodies meet only dynamic ones; a body without a solid collider meets nothing.
    int group = b.kinematic ? GROUP_KINEMATIC : GROUP_DYNAMIC;
    int mask = b.kinematic ? GROUP_DYNAMIC : (GROUP_DYNAMIC | GROUP_STATIC | GROUP_KINEMATIC);
    if (!b.hasSolid)
        mask = 0;
    dynamics.addRigidBody(b.rb.get(), group, mask);
    b.rb->setGravity(b.useGravity && !b.kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
    b.inWorld = true;
}

void PhysicsWorld::Impl::RemoveFromWorld(int id)
{
    BodyRecord& b = bodies[static_cast<size_t>(id)];
    if (!b.inWorld)
        return;
    dynamics.removeRigidBody(b.rb.get());
    b.inWorld = false;
}

void PhysicsWorld::Impl::UpdateBodyFilter(int id)
{
    BodyRecord& b = bodies[static_cast<size_t>(id)];
    if (!b.inWorld)
        return;
    RemoveFromWorld(id);
    AddToWorld(id);
}

void PhysicsWorld::Impl::FollowBody(int id)
{
    for (int c : bodies[static_cast<size_t>(id)].colliders)
        PlaceCollider(c);
}

int PhysicsWorld::AddBody(const BodyDesc& desc)
{
    int id;
    if (!m->freeBodies.empty())
    {
        id = m->freeBodies.back();
        m->freeBodies.pop_back();
    }
    else
    {
        id = static_cast<int>(m->bodies.size());
        m->bodies.emplace_back();
    }
    BodyRecord& b = m->bodies[static_cast<size_t>(id)];
    b = BodyRecord{};
    b.alive = true;
    b.user = desc.user;
    b.mass = desc.mass > 0.0f ? desc.mass : 1.0f;
    b.kinematic = desc.isKinematic;
    b.useGravity = desc.useGravity;
    b.enabled = desc.enabled;
    b.compound = std::make_unique<btCompoundShape>(false, 0);
    btRigidBody::btRigidBodyConstructionInfo info(desc.isKinematic ? 0.0f : b.mass, nullptr, b.compound.get(),
                                                  btVector3(0.4f, 0.4f, 0.4f) * b.mass);
    info.m_startWorldTransform = ToBt(desc.position, desc.rotation.Normalized());
    b.rb = std::make_unique<btRigidBody>(info);
    b.rb->setUserIndex(id);
    // A handful of bodies: sleeping would save nothing and wakes need care.
    b.rb->setActivationState(DISABLE_DEACTIVATION);
    b.rb->setFlags(b.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (desc.isKinematic)
        b.rb->setCollisionFlags(b.rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    b.rb->setDamping(DampingOf(desc.drag), DampingOf(desc.angularDrag));
    if (desc.freezeRotation)
        b.rb->setAngularFactor(0.0f);
    m->RebuildCompound(id);
    if (b.enabled)
        m->AddToWorld(id);
    return id;
}

void PhysicsWorld::RemoveBody(int id)
{
    BodyRecord& b = m->bodies[static_cast<size_t>(id)];
    assert(b.alive && "removing a body twice");
    if (!b.alive)
        return;
    std::vector<int> colliders = b.colliders;
    for (int c : colliders)
    {
        m->SetAttached(c, -1);
        m->PlaceCollider(c);
    }
    m->RemoveFromWorld(id);
    b = BodyRecord{};
    m->freeBodies.push_back(id);
}

void PhysicsWorld::SetBodyPose(int id, Vec3 position, Quat rotation)
{
    BodyRecord& b = m->bodies[static_cast<size_t>(id)];
    btTransform t = ToBt(position, rotation.Normalized());
    b.rb->setWorldTransform(t);
    b.rb->setInterpolationWorldTransform(t); // a teleport gives a kinematic body no speed
    if (b.inWorld)
        m->dynamics.updateSingleAabb(b.rb.get());
    m->FollowBody(id);
}

Vec3 PhysicsWorld::BodyPosition(int id) const
{
    return FromBt(m->BodyTransform(id).getOrigin());
}
Quat PhysicsWorld::BodyRotation(int id) const
{
    return FromBt(m->BodyTransform(id).getRotation());
}
Vec3 PhysicsWorld::BodyVelocity(int id) const
{
    return FromBt(m->bodies[static_cast<size_t>(id)].rb->getLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(int id, Vec3 velocity)
{
    BodyRecord& b = m->bodies[static_cast<size_t>(id)];
    if (!b.kinematic)
        b.rb->setLinearVelocity(ToBt(velocity));
}

Vec3 PhysicsWorld::BodyAngularVelocity(int id) const
{
    return FromBt(m->bodies[static_cast<size_t>(id)].rb->getAngularVelocity());
}

void PhysicsWorld::SetBodyAngularVelocity(int id, Vec3 velocity)
{
    BodyRecord& b = m->bodies[static_cast<size_t>(id)];
    if (!b.kinematic)
        b.rb->setAngularVelocity(ToBt(velocity) * b.rb->getAngularFactor());
}

void PhysicsWorld::AddBodyForce(int id, Vec3 force, ForceMode mode)
{
    BodyRecord& b = m->bodies[static_cast<size_t>(id)];
    if (b.kinematic)
        return;
    btVector3 f = ToBt(force);
    switch (mode)
    {
    case ForceMode::Force:
        b.rb->applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        b.rb->applyCentralForce(f * b.mass);
        break;
    case ForceMode::Impulse:
        b.rb->applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        b.rb->setLinearVelocity(b.rb->getLinearVelocity() + f);
        break;
    }
}

void PhysicsWorld::MoveBodyPosition(int id, Vec3 position)
{
    BodyRecord& b = m->bodies[static_cast<size_t>(id)];
    b.hasMoveTarget = true;
    b.moveTarget = position;
}

void PhysicsWorld::MoveBodyRotation(int id, Quat rotation)
{
    BodyRecord& b = m->bodies[static_cast<size_t>(id)];
    b.hasRotationTarget = true;
    b.rotationTarget = rotation.Normalized();
}

void PhysicsWorld::SetBodyMass(int id, float mass)
{
    BodyRecord& b = m->bodies[static_cast<size_t>(id)];
    b.mass = mass > 0.0f ? mass : 1.0f;
    m->RebuildCompound(id);
}

float PhysicsWorld::BodyMass(int id) const
{
    return m->bodies[static_cast<size_t>(id)].mass;
}

void PhysicsWorld::SetBodyKinematic(int id, bool kinematic)
{
    BodyRecord& b = m->bodies[static_cast<size_t>(id)];
    if (b.kinematic == kinematic)
        return;
    bool wasInWorld = b.inWorld;
    m->RemoveFromWorld(id);
    b.kinematic = kinematic;
    int flags = b.rb->getCollisionFlags();
    if (kinematic)
    {
        b.rb->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.rb->setMassProps(0.0f, btVector3(0, 0, 0));
        b.rb->setLinearVelocity(btVector3(0, 0, 0));
        b.rb->setAngularVelocity(btVector3(0, 0, 0));
    }
    else
    {
        b.rb->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    m->RebuildCompound(id);
    if (wasInWorld)
        m->AddToWorld(id);
}

bool PhysicsWorld::BodyIsKinematic(int id) const
{
    return m->bodies[static_cast<size_t>(id)].kinematic;
}

void PhysicsWorld::SetBodyUseGravity(int id, bool useGravity)
{
    BodyRecord& b = m->bodies[static_cast<size_t>(id)];
    b.useGravity = useGravity;
    b.rb->setGravity(useGravity && !b.kinematic ? ToBt(m->gravity) : btVector3(0, 0, 0));
}

bool PhysicsWorld::BodyUsesGravity(int id) const
{
    return m->bodies[static_cast<size_t>(id)].useGravity;
}

void PhysicsWorld::SetBodyFreezeRotation(int id, bool freeze)
{
    BodyRecord& b = m->bodies[static_cast<size_t>(id)];
    b.rb->setAngularFactor(freeze ? 0.0f : 1.0f);
    if (freeze)
        b.rb->setAngularVelocity(btVector3(0, 0, 0));
}

void PhysicsWorld::SetBodyDrag(int id, float drag, float angularDrag)
{
    m->bodies[static_cast<size_t>(id)].rb->setDamping(DampingOf(drag), DampingOf(angularDrag));
}

void PhysicsWorld::SetBodyEnabled(int id, bool enabled)
{
    BodyRecord& b = m->bodies[static_cast<size_t>(id)];
    if (b.enabled == enabled)
        return;
    b.enabled = enabled;
    if (enabled)
        m->AddToWorld(id);
    else
        m->RemoveFromWorld(id);
}

bool PhysicsWorld::BodyEnabled(int id) const
{
    return m->bodies[static_cast<size_t>(id)].enabled;
}
void* PhysicsWorld::BodyUser(int id) const
{
    return m->bodies[static_cast<size_t>(id)].user;
}
const std::vector<int>& PhysicsWorld::BodyColliders(int id) const
{
    return m->bodies[static_cast<size_t>(id)].colliders;
}

} // namespace Platform
