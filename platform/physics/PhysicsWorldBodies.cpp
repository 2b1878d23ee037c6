// [SECTION] Rigid bodies: compounds, filters, moves
// [SECTION] Rigid bodies: the world's calls
// [SECTION] The step (here, so that following a body inlines into it)
// The rest of the world lives in PhysicsWorld.cpp, PhysicsWorldColliders.cpp and PhysicsWorldQueries.cpp.
#include "platform/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>

namespace Platform
{

namespace
{
// Drag as 1 / (1 + drag x dt) per step, given to Bullet as its damping
// (the fraction of velocity lost per second) at the default step.
float DampingOf(float drag)
{
    // Bullet multiplies velocity by (1 - damping)^dt, so the per-step factor is raised to the 50
    // steps in a second. Drag 1 gives 1 / 1.02 = 0.980 per step, 0.980^50 is about 0.37, and
    // damping comes out near 0.63. The match is exact only for steps of 0.02 s.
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
    // Children go from the back, so no removal shifts an index still to be visited. Only the
    // compound's list is emptied; the child shapes belong to the colliders' cold records.
    while (compound.getNumChildShapes() > 0)
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    // Collider shapes are placed in world space, while a compound wants its children relative to
    // the body. A body at x = 10 with a collider at x = 12 gets a child at x = 2. Both poses must
    // therefore be current when this runs.
    btTransform inverse = b.rb->getWorldTransform().inverse();
    for (int c : b.colliders)
    {
        const ColliderHot& h = hot[static_cast<size_t>(c)];
        if (!h.Live() || h.IsTrigger() || !cold[static_cast<size_t>(c)].btShape)
            continue;
        compound.addChildShape(inverse * ShapeTransform(h.shape), cold[static_cast<size_t>(c)].btShape);
    }
    bool hasSolid = compound.getNumChildShapes() > 0;
    // A kinematic body keeps the zero mass Bullet was given for it; b.mass only waits in the
    // record until the body turns dynamic.
    if (!b.kinematic)
    {
        btVector3 inertia(1, 1, 1);
        // Bullet's inertia for an empty compound would be no use, so a body without solids takes
        // 2/5 of its mass on each axis: mass 5 gives 2.
        if (hasSolid)
            compound.calculateLocalInertia(b.mass, inertia);
        else
            inertia *= 0.4f * b.mass; // a unit sphere's, for a body with only triggers
        b.rb->setMassProps(b.mass, inertia);
        // setMassProps changes only the local inertia; the world-space tensor the solver reads has
        // to be refreshed from it.
        b.rb->updateInertiaTensor();
    }
    if (b.inWorld)
    {
        // Cached pairs hold collision algorithms and contacts made for the old children. Dropping
        // them makes Bullet build new ones in the next step instead of using child indices that no
        // longer fit.
        dynamics.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(b.rb->getBroadphaseHandle(),
                                                                                 &dispatcher);
        dynamics.updateSingleAabb(b.rb.get());
    }
    // The collision mask depends on having a solid child, so gaining the first or losing the last
    // one re-registers the body. The flag is stored first because AddToWorld reads it.
    if (hasSolid != b.hasSolid)
    {
        b.hasSolid = hasSolid;
        UpdateBodyFilter(id);
    }
}

// Registers the body with Bullet under the group and mask its present state calls for; does
// nothing when it is already in. It reads kinematic, hasSolid and useGravity, so these must be up
// to date before the call.
void PhysicsWorld::Impl::AddToWorld(int id)
{
    BodyRecord& b = bodies[static_cast<size_t>(id)];
    if (b.inWorld)
        return;
    // Kinematic bodies meet only dynamic ones; a body without a solid collider meets nothing.
    int group = b.kinematic ? GROUP_KINEMATIC : GROUP_DYNAMIC;
    int mask = b.kinematic ? GROUP_DYNAMIC : (GROUP_DYNAMIC | GROUP_STATIC | GROUP_KINEMATIC);
    // With an empty mask the body still falls and moves, and its triggers still follow it; it just
    // collides with nothing.
    if (!b.hasSolid)
        mask = 0;
    dynamics.addRigidBody(b.rb.get(), group, mask);
    // Set on each entry, because a body that was kinematic until now still carries zero gravity,
    // and gravity is a choice per body here.
    b.rb->setGravity(b.useGravity && !b.kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
    b.inWorld = true;
}

// The counterpart of AddToWorld, harmless when the body is already out. The record and the Bullet
// body live on, so it can be added again later.
void PhysicsWorld::Impl::RemoveFromWorld(int id)
{
    BodyRecord& b = bodies[static_cast<size_t>(id)];
    if (!b.inWorld)
        return;
    dynamics.removeRigidBody(b.rb.get());
    b.inWorld = false;
}

// Bullet takes group and mask only when a body is added, so a new filter means taking the body out
// and putting it back. A body outside the world needs nothing: AddToWorld works out the filter
// when it enters.
void PhysicsWorld::Impl::UpdateBodyFilter(int id)
{
    BodyRecord& b = bodies[static_cast<size_t>(id)];
    if (!b.inWorld)
        return;
    RemoveFromWorld(id);
    AddToWorld(id);
}

// Carries the body's current pose over to its colliders. Step calls it after the dynamics and
// SetBodyPose right after a teleport, so the colliders do not lag behind the body.
void PhysicsWorld::Impl::FollowBody(int id)
{
    // The body's rotation is taken out of its matrix once for all its colliders.
    const btTransform& pose = BodyTransform(id);
    const Quat rotation = FromBt(pose.getRotation());
    // A switched-off collider (a mower's search sphere) is placed only once it is looked at again.
    for (int c : bodies[static_cast<size_t>(id)].colliders)
        if (hot[static_cast<size_t>(c)].flags & CF_ENABLED)
            PlaceCollider(c, &pose, rotation);
        else
            hot[static_cast<size_t>(c)].flags |= CF_STALE;
}

// ---------------------------------------------------------------------------
// [SECTION] Rigid bodies: the world's calls
// ---------------------------------------------------------------------------

BodyId PhysicsWorld::AddBody(const BodyDesc& desc)
{
    int id;
    if (!m->freeBodies.empty())
    {
        // The slot freed last is reused first; the generation kept below tells the new body's id
        // from those of earlier owners.
        id = m->freeBodies.back();
        m->freeBodies.pop_back();
    }
    else
    {
        id = static_cast<int>(m->bodies.size());
        m->bodies.emplace_back();
    }
    BodyRecord& b = m->bodies[static_cast<size_t>(id)];
    // Resetting the record clears everything left by the previous owner, but the generation must
    // survive or old ids could match again.
    const uint16_t generation = b.generation;
    b = BodyRecord{};
    b.generation = generation;
    b.alive = true;
    if (static_cast<size_t>(id) < m->movedFlags.size())
        m->movedFlags[static_cast<size_t>(id)] = 0; // the last step did not place this one
    b.user = desc.user;
    // Zero, negative and NaN masses all fail the comparison and become 1; a zero mass would make
    // Bullet treat a dynamic body as static.
    b.mass = desc.mass > 0.0f ? desc.mass : 1.0f;
    b.kinematic = desc.isKinematic;
    b.useGravity = desc.useGravity;
    b.enabled = desc.enabled;
    // Bullet keeps raw pointers to the compound and the body. Both are held through unique_ptr, so
    // they stay at their address when the vector of records grows.
    b.compound = std::make_unique<btCompoundShape>(false, 0);
    // There is no motion state: the pose is read from the body itself. The inertia given here is
    // provisional, as RebuildCompound sets it again for dynamic bodies.
    btRigidBody::btRigidBodyConstructionInfo info(desc.isKinematic ? 0.0f : b.mass, nullptr, b.compound.get(),
                                                  btVector3(0.4f, 0.4f, 0.4f) * b.mass);
    info.m_startWorldTransform = ToBt(desc.position, desc.rotation.Normalized());
    b.rb = std::make_unique<btRigidBody>(info);
    b.rb->setUserIndex(id);
    // A handful of bodies: sleeping would save nothing and wakes need care.
    b.rb->setActivationState(DISABLE_DEACTIVATION);
    // Keeps Bullet from overwriting the body's own gravity with the world's when it is added or
    // the world's gravity changes.
    b.rb->setFlags(b.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (desc.isKinematic)
        b.rb->setCollisionFlags(b.rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    b.rb->setDamping(DampingOf(desc.drag), DampingOf(desc.angularDrag));
    if (desc.freezeRotation)
        b.rb->setAngularFactor(0.0f);
    m->RebuildCompound(id);
    if (b.enabled)
        m->AddToWorld(id);
    return m->BodyIdAt(id);
}

void PhysicsWorld::RemoveBody(BodyId bodyId)
{
    if (!m->IsLive(bodyId, "RemoveBody"))
        return;
    const int id = static_cast<int>(bodyId.index);
    BodyRecord& b = m->bodies[static_cast<size_t>(id)];
    // A copy, because detaching a collider may change the body's own list while the loop walks it.
    std::vector<int> colliders = b.colliders;
    for (int c : colliders)
    {
        // Body index -1 marks a static collider; placing it again afterwards settles it under its
        // new owner.
        m->SetAttached(c, -1);
        m->PlaceCollider(c);
    }
    // Bullet must let go of the body before the record is reset, since the reset frees it.
    m->RemoveFromWorld(id);
    const uint16_t generation = b.generation;
    b = BodyRecord{};
    b.generation = NextGeneration(generation); // every id of the removed body is stale now
    m->freeBodies.push_back(id);
}

void PhysicsWorld::SetBodyPose(BodyId bodyId, Vec3 position, Quat rotation)
{
    if (!m->IsLive(bodyId, "SetBodyPose"))
        return;
    const int id = static_cast<int>(bodyId.index);
    BodyRecord& b = m->bodies[static_cast<size_t>(id)];
    btTransform t = ToBt(position, rotation.Normalized());
    b.rb->setWorldTransform(t);
    b.rb->setInterpolationWorldTransform(t); // a teleport gives a kinematic body no speed
    // Only a body in the world has a broadphase box to refresh; one outside gets its box when it
    // is added.
    if (b.inWorld)
        m->dynamics.updateSingleAabb(b.rb.get());
    // A move target set earlier is not cleared here and still takes effect in the next step.
    m->FollowBody(id);
}

void PhysicsWorld::BodyPose(BodyId bodyId, Vec3& position, Quat& rotation) const
{
    if (!m->IsLive(bodyId, "BodyPose"))
    {
        position = {};
        rotation = {};
        return;
    }
    const btTransform& t = m->BodyTransform(static_cast<int>(bodyId.index));
    position = FromBt(t.getOrigin());
    rotation = FromBt(t.getRotation());
}

Vec3 PhysicsWorld::BodyPosition(BodyId bodyId) const
{
    if (!m->IsLive(bodyId, "BodyPosition"))
        return {};
    const int id = static_cast<int>(bodyId.index);
    return FromBt(m->BodyTransform(id).getOrigin());
}
Quat PhysicsWorld::BodyRotation(BodyId bodyId) const
{
    if (!m->IsLive(bodyId, "BodyRotation"))
        return {};
    const int id = static_cast<int>(bodyId.index);
    return FromBt(m->BodyTransform(id).getRotation());
}
Vec3 PhysicsWorld::BodyVelocity(BodyId bodyId) const
{
    if (!m->IsLive(bodyId, "BodyVelocity"))
        return {};
    const int id = static_cast<int>(bodyId.index);
    return FromBt(m->bodies[static_cast<size_t>(id)].rb->getLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(BodyId bodyId, Vec3 velocity)
{
    if (!m->IsLive(bodyId, "SetBodyVelocity"))
        return;
    const int id = static_cast<int>(bodyId.index);
    BodyRecord& b = m->bodies[static_cast<size_t>(id)];
    if (!b.kinematic)
        b.rb->setLinearVelocity(ToBt(velocity));
}

Vec3 PhysicsWorld::BodyAngularVelocity(BodyId bodyId) const
{
    if (!m->IsLive(bodyId, "BodyAngularVelocity"))
        return {};
    const int id = static_cast<int>(bodyId.index);
    return FromBt(m->bodies[static_cast<size_t>(id)].rb->getAngularVelocity());
}

void PhysicsWorld::SetBodyAngularVelocity(BodyId bodyId, Vec3 velocity)
{
    if (!m->IsLive(bodyId, "SetBodyAngularVelocity"))
        return;
    const int id = static_cast<int>(bodyId.index);
    BodyRecord& b = m->bodies[static_cast<size_t>(id)];
    // The angular factor is 0 for a body with frozen rotation, so the requested spin is cancelled;
    // otherwise it is 1 and changes nothing.
    if (!b.kinematic)
        b.rb->setAngularVelocity(ToBt(velocity) * b.rb->getAngularFactor());
}

void PhysicsWorld::AddBodyForce(BodyId bodyId, Vec3 force, ForceMode mode)
{
    if (!m->IsLive(bodyId, "AddBodyForce"))
        return;
    const int id = static_cast<int>(bodyId.index);
    BodyRecord& b = m->bodies[static_cast<size_t>(id)];
    if (b.kinematic)
        return;
    btVector3 f = ToBt(force);
    // For a body of mass 2, a value of 10 and a step of 0.02 s, leaving drag aside: Force adds 10
    // / 2 x 0.02 = 0.1 to the velocity, Acceleration 0.2, Impulse 5 at once and VelocityChange 10
    // at once. All act on the centre of mass, so none causes spin.
    switch (mode)
    {
    case ForceMode::Force:
        b.rb->applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        // Bullet divides forces by the mass, so multiplying by it first makes the result
        // independent of mass.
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

void PhysicsWorld::MoveBodyPosition(BodyId bodyId, Vec3 position)
{
    if (!m->IsLive(bodyId, "MoveBodyPosition"))
        return;
    const int id = static_cast<int>(bodyId.index);
    BodyRecord& b = m->bodies[static_cast<size_t>(id)];
    // Only recorded here; Step applies it and clears it. A second call before the step replaces
    // the first, and a body outside the world keeps its target until a step finds it inside.
    b.hasMoveTarget = true;
    b.moveTarget = position;
}

void PhysicsWorld::MoveBodyRotation(BodyId bodyId, Quat rotation)
{
    if (!m->IsLive(bodyId, "MoveBodyRotation"))
        return;
    const int id = static_cast<int>(bodyId.index);
    BodyRecord& b = m->bodies[static_cast<size_t>(id)];
    b.hasRotationTarget = true;
    b.rotationTarget = rotation.Normalized();
}

void PhysicsWorld::SetBodyMass(BodyId bodyId, float mass)
{
    if (!m->IsLive(bodyId, "SetBodyMass"))
        return;
    const int id = static_cast<int>(bodyId.index);
    BodyRecord& b = m->bodies[static_cast<size_t>(id)];
    b.mass = mass > 0.0f ? mass : 1.0f;
    // Inertia depends on mass, so it is worked out again. For a kinematic body the new mass is
    // only remembered.
    m->RebuildCompound(id);
}

float PhysicsWorld::BodyMass(BodyId bodyId) const
{
    if (!m->IsLive(bodyId, "BodyMass"))
        return 0.0f;
    const int id = static_cast<int>(bodyId.index);
    // The mass from the record: a kinematic body reports the mass it will have once dynamic, not
    // the zero Bullet holds.
    return m->bodies[static_cast<size_t>(id)].mass;
}

void PhysicsWorld::SetBodyKinematic(BodyId bodyId, bool kinematic)
{
    if (!m->IsLive(bodyId, "SetBodyKinematic"))
        return;
    const int id = static_cast<int>(bodyId.index);
    BodyRecord& b = m->bodies[static_cast<size_t>(id)];
    if (b.kinematic == kinematic)
        return;
    // The body leaves the world before its kind changes, because its group and mask are fixed on
    // entry. Remembering whether it was in keeps a disabled body out afterwards.
    bool wasInWorld = b.inWorld;
    m->RemoveFromWorld(id);
    b.kinematic = kinematic;
    int flags = b.rb->getCollisionFlags();
    if (kinematic)
    {
        b.rb->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Zero mass also sets Bullet's static flag. On the way back to dynamic, RebuildCompound
        // gives the body its real mass, which clears that flag, so it has to run before
        // AddToWorld.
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

bool PhysicsWorld::BodyIsKinematic(BodyId bodyId) const
{
    if (!m->IsLive(bodyId, "BodyIsKinematic"))
        return false;
    const int id = static_cast<int>(bodyId.index);
    return m->bodies[static_cast<size_t>(id)].kinematic;
}

void PhysicsWorld::SetBodyUseGravity(BodyId bodyId, bool useGravity)
{
    if (!m->IsLive(bodyId, "SetBodyUseGravity"))
        return;
    const int id = static_cast<int>(bodyId.index);
    BodyRecord& b = m->bodies[static_cast<size_t>(id)];
    b.useGravity = useGravity;
    // A kinematic body keeps zero gravity but remembers the choice; AddToWorld applies it when the
    // body turns dynamic.
    b.rb->setGravity(useGravity && !b.kinematic ? ToBt(m->gravity) : btVector3(0, 0, 0));
}

bool PhysicsWorld::BodyUsesGravity(BodyId bodyId) const
{
    if (!m->IsLive(bodyId, "BodyUsesGravity"))
        return false;
    const int id = static_cast<int>(bodyId.index);
    return m->bodies[static_cast<size_t>(id)].useGravity;
}

void PhysicsWorld::SetBodyFreezeRotation(BodyId bodyId, bool freeze)
{
    if (!m->IsLive(bodyId, "SetBodyFreezeRotation"))
        return;
    const int id = static_cast<int>(bodyId.index);
    BodyRecord& b = m->bodies[static_cast<size_t>(id)];
    b.rb->setAngularFactor(freeze ? 0.0f : 1.0f);
    // The factor only scales later changes in spin, so a body already turning would go on turning
    // without this.
    if (freeze)
        b.rb->setAngularVelocity(btVector3(0, 0, 0));
}

void PhysicsWorld::SetBodyDrag(BodyId bodyId, float drag, float angularDrag)
{
    if (!m->IsLive(bodyId, "SetBodyDrag"))
        return;
    const int id = static_cast<int>(bodyId.index);
    m->bodies[static_cast<size_t>(id)].rb->setDamping(DampingOf(drag), DampingOf(angularDrag));
}

void PhysicsWorld::SetBodyEnabled(BodyId bodyId, bool enabled)
{
    if (!m->IsLive(bodyId, "SetBodyEnabled"))
        return;
    const int id = static_cast<int>(bodyId.index);
    BodyRecord& b = m->bodies[static_cast<size_t>(id)];
    if (b.enabled == enabled)
        return;
    b.enabled = enabled;
    // Only membership in Bullet's world changes; pose, mass, velocity and pending move targets
    // stay with the body.
    if (enabled)
        m->AddToWorld(id);
    else
        m->RemoveFromWorld(id);
}

bool PhysicsWorld::BodyEnabled(BodyId bodyId) const
{
    if (!m->IsLive(bodyId, "BodyEnabled"))
        return false;
    const int id = static_cast<int>(bodyId.index);
    return m->bodies[static_cast<size_t>(id)].enabled;
}
void* PhysicsWorld::BodyUser(BodyId bodyId) const
{
    if (!m->IsLive(bodyId, "BodyUser"))
        return nullptr;
    const int id = static_cast<int>(bodyId.index);
    return m->bodies[static_cast<size_t>(id)].user;
}
std::vector<ColliderId> PhysicsWorld::BodyColliders(BodyId bodyId) const
{
    if (!m->IsLive(bodyId, "BodyColliders"))
        return {};
    const int id = static_cast<int>(bodyId.index);
    std::vector<ColliderId> out;
    // Triggers are listed along with solid colliders.
    for (int c : m->bodies[static_cast<size_t>(id)].colliders)
        out.push_back(m->ColliderIdAt(c));
    return out;
}

// ---------------------------------------------------------------------------
// [SECTION] The step (here, so that following a body inlines into it)
// ---------------------------------------------------------------------------

void PhysicsWorld::Step(float dt)
{
    m->Flush();
    std::vector<char>& moved = m->movedFlags;
    // The flags serve twice: up to the dynamics they mark bodies that took a move target,
    // afterwards bodies this step placed. They are sized for the bodies of this moment, so readers
    // must check the index for bodies added later.
    moved.assign(m->bodies.size(), 0);
    for (size_t i = 0; i < m->bodies.size(); ++i)
    {
        BodyRecord& b = m->bodies[i];
        if (!b.alive || !b.inWorld || !(b.hasMoveTarget || b.hasRotationTarget))
            continue;
        // Starts from the current pose, so a target for position alone keeps the rotation and the
        // other way round.
        btTransform t = b.rb->getWorldTransform();
        if (b.hasMoveTarget)
            t.setOrigin(ToBt(b.moveTarget));
        if (b.hasRotationTarget)
            t.setRotation(ToBt(b.rotationTarget));
        // Kinematic bodies sweep from where they were (Bullet derives their speed
        // from the two poses); dynamic ones are placed at the target.
        b.rb->setWorldTransform(t);
        // For a kinematic body the interpolation pose stays at the old place, and Bullet takes the
        // speed from the difference: 0.1 units in a step of 0.02 s is 5 units per second. Setting
        // it here too would make the speed zero.
        if (!b.kinematic)
            b.rb->setInterpolationWorldTransform(t);
        b.hasMoveTarget = false;
        b.hasRotationTarget = false;
        moved[i] = 1;
    }
    // Zero sub-steps makes Bullet take exactly one step of length dt, with no time carried over.
    // With dt at 0 the dynamics are skipped, but move targets are still applied and colliders
    // still follow.
    if (dt > 0.0f)
        m->dynamics.stepSimulation(dt, 0, dt);
    m->movedBodies.clear();
    for (size_t i = 0; i < m->bodies.size(); ++i)
    {
        BodyRecord& b = m->bodies[i];
        // A dynamic body always counts, since none ever sleeps; a kinematic one counts only if it
        // took a target above.
        const bool placed = b.alive && b.inWorld && (!b.kinematic || moved[i]);
        moved[i] = placed ? 1 : 0; // from here on: placed by this step
        if (!placed)
            continue;
        m->movedBodies.push_back(m->BodyIdAt(static_cast<int>(i)));
        m->FollowBody(static_cast<int>(i));
    }
}

bool PhysicsWorld::ColliderMovedByStep(ColliderId colliderId) const
{
    if (!m->IsLive(colliderId, "ColliderMovedByStep"))
        return false;
    // Asks about the body the collider belongs to now, not the one it had during the step. Static
    // colliders have -1, and a body added since the step is either past the end of the flags or
    // had its flag cleared by AddBody.
    const int body = m->hot[colliderId.index].body;
    return body >= 0 && static_cast<size_t>(body) < m->movedFlags.size() &&
           m->movedFlags[static_cast<size_t>(body)] != 0;
}

const std::vector<BodyId>& PhysicsWorld::MovedBodies() const
{
    // Ordered by slot and rewritten by each Step, so a caller that needs it longer must copy it.
    // RemoveBody does not itself take entries out, so an id in here may already be refused.
    return m->movedBodies;
}

} // namespace Platform
