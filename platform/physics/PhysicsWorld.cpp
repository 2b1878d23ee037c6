// [SECTION] Colliders: records, trees, static solids
// [SECTION] Rigid bodies: compounds, filters, moves
// [SECTION] The step
// Queries and trigger pairs live in PhysicsWorldQueries.cpp.
#include "platform/core/Assert.h"
#include "platform/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>

namespace Platform
{

namespace
{
btDbvtVolume VolumeOf(const WorldShape& s)
{
    return btDbvtVolume::FromCE(ToBt(s.center), ToBt(s.Extent()));
}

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

PhysicsWorld::Impl::Impl()
{
    dynamics.setGravity(ToBt(gravity));
}

PhysicsWorld::Impl::~Impl()
{
    // Bullet's world must let go of every object before they are freed.
    for (BodyRecord& b : bodies)
        if (b.alive && b.inWorld)
            dynamics.removeRigidBody(b.rb.get());
    for (ColliderCold& c : cold)
        if (c.staticObject)
            dynamics.removeCollisionObject(c.staticObject.get());
}

PhysicsWorld::PhysicsWorld() : m(std::make_unique<Impl>())
{
}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(Vec3 gravity)
{
    m->gravity = gravity;
    m->dynamics.setGravity(ToBt(gravity));
    for (BodyRecord& b : m->bodies)
        if (b.alive)
            b.rb->setGravity(b.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
}

Vec3 PhysicsWorld::Gravity() const
{
    return m->gravity;
}

// ---------------------------------------------------------------------------
// [SECTION] Colliders: records, trees, static solids
// ---------------------------------------------------------------------------

void PhysicsWorld::Impl::InsertLeaf(int id)
{
    ColliderHot& h = hot[static_cast<size_t>(id)];
    btDbvt& tree = (h.flags & CF_ATTACHED) ? movingTree : staticTree;
    h.leaf = tree.insert(VolumeOf(h.shape), reinterpret_cast<void*>(static_cast<intptr_t>(id)));
    h.flags &= static_cast<uint8_t>(~CF_PENDING);
}

void PhysicsWorld::Impl::RemoveLeaf(int id)
{
    ColliderHot& h = hot[static_cast<size_t>(id)];
    if (!h.leaf)
        return;
    btDbvt& tree = (h.flags & CF_ATTACHED) ? movingTree : staticTree;
    tree.remove(h.leaf);
    h.leaf = nullptr;
}

void PhysicsWorld::Impl::RefreshLeaf(int id)
{
    ColliderHot& h = hot[static_cast<size_t>(id)];
    if (!h.leaf)
        return;
    btDbvtVolume volume = VolumeOf(h.shape);
    btDbvt& tree = (h.flags & CF_ATTACHED) ? movingTree : staticTree;
    tree.update(h.leaf, volume);
}

void PhysicsWorld::Impl::Flush()
{
    // Leaves inserted in the order a field is laid out (row by row) grow the
    // tree into long chains; in a scrambled (but fixed) order it stays shallow.
    if (pending.size() > 64)
    {
        uint32_t state = 0x9e3779b9u;
        for (size_t i = pending.size() - 1; i > 0; --i)
        {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            std::swap(pending[i], pending[state % (i + 1)]);
        }
    }
    for (int id : pending)
    {
        const ColliderHot& h = hot[static_cast<size_t>(id)];
        if ((h.flags & (CF_ALIVE | CF_PENDING)) == (CF_ALIVE | CF_PENDING))
            InsertLeaf(id);
    }
    pending.clear();
    if (!attachedSorted)
    {
        std::sort(attached.begin(), attached.end());
        attachedSorted = true;
    }
}

void PhysicsWorld::Impl::UpdateStaticObject(int id)
{
    ColliderHot& h = hot[static_cast<size_t>(id)];
    ColliderCold& c = cold[static_cast<size_t>(id)];
    bool wanted = (h.flags & CF_ALIVE) && (h.flags & CF_ENABLED) && !(h.flags & CF_TRIGGER) && h.body < 0 &&
                  c.btShape != nullptr;
    if (!wanted)
    {
        if (c.staticObject)
        {
            dynamics.removeCollisionObject(c.staticObject.get());
            c.staticObject.reset();
        }
        return;
    }
    if (!c.staticObject)
    {
        c.staticObject = std::make_unique<btCollisionObject>();
        c.staticObject->setCollisionShape(c.btShape);
        c.staticObject->setWorldTransform(ShapeTransform(h.shape));
        c.staticObject->setUserIndex(id);
        dynamics.addCollisionObject(c.staticObject.get(), GROUP_STATIC, GROUP_DYNAMIC);
        return;
    }
    if (c.staticObject->getCollisionShape() != c.btShape)
    {
        c.staticObject->setCollisionShape(c.btShape);
        dynamics.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(
            c.staticObject->getBroadphaseHandle(), &dispatcher);
    }
    c.staticObject->setWorldTransform(ShapeTransform(h.shape));
    dynamics.updateSingleAabb(c.staticObject.get());
}

void PhysicsWorld::Impl::PlaceCollider(int id)
{
    ColliderHot& h = hot[static_cast<size_t>(id)];
    ColliderCold& c = cold[static_cast<size_t>(id)];
    if (h.body >= 0)
    {
        btTransform body = BodyTransform(h.body);
        c.position = FromBt(body * ToBt(c.localPosition));
        c.rotation = (FromBt(body.getRotation()) * c.localRotation).Normalized();
    }
    h.shape = WorldShape::From(c.shape, c.position, c.rotation, c.scale);
    PhysicsShapeCache::Key key = PhysicsShapeCache::Key::Of(h.shape);
    bool shapeChanged = !c.btShape || !(key == c.key);
    PhysicsShapeCache::Key oldKey = c.key;
    bool hadShape = c.btShape != nullptr;
    if (shapeChanged)
    {
        c.btShape = shapes.Acquire(key);
        c.key = key;
    }
    if (h.body >= 0)
    {
        if (shapeChanged && !h.IsTrigger())
            RebuildCompound(h.body);
    }
    else
    {
        UpdateStaticObject(id);
    }
    if (shapeChanged && hadShape)
        shapes.Release(oldKey);
    RefreshLeaf(id);
}

void PhysicsWorld::Impl::SetAttached(int id, int body)
{
    ColliderHot& h = hot[static_cast<size_t>(id)];
    ColliderCold& c = cold[static_cast<size_t>(id)];
    int old = h.body;
    if (old == body)
        return;
    bool hadLeaf = h.leaf != nullptr;
    RemoveLeaf(id);
    if (old >= 0)
    {
        auto& list = bodies[static_cast<size_t>(old)].colliders;
        list.erase(std::remove(list.begin(), list.end(), id), list.end());
        attached.erase(std::remove(attached.begin(), attached.end(), id), attached.end());
    }
    h.body = body;
    if (body >= 0)
    {
        // Keep the world pose: the pose relative to the body follows from it.
        btTransform inverse = BodyTransform(body).inverse();
        c.localPosition = FromBt(inverse * ToBt(c.position));
        c.localRotation = (FromBt(inverse.getRotation()) * c.rotation).Normalized();
        bodies[static_cast<size_t>(body)].colliders.push_back(id);
        attached.push_back(id);
        attachedSorted = false;
        h.flags |= CF_ATTACHED;
    }
    else
    {
        h.flags &= static_cast<uint8_t>(~CF_ATTACHED);
    }
    if (hadLeaf || (h.flags & CF_PENDING))
    {
        h.flags |= CF_PENDING;
        pending.push_back(id);
    }
    UpdateStaticObject(id);
    if (old >= 0 && !h.IsTrigger())
        RebuildCompound(old);
    if (body >= 0 && !h.IsTrigger())
        RebuildCompound(body);
}

int PhysicsWorld::AddCollider(const ColliderDesc& desc)
{
    int id;
    if (!m->freeColliders.empty())
    {
        id = m->freeColliders.back();
        m->freeColliders.pop_back();
    }
    else
    {
        id = static_cast<int>(m->hot.size());
        m->hot.emplace_back();
        m->cold.emplace_back();
    }
    ColliderHot& h = m->hot[static_cast<size_t>(id)];
    ColliderCold& c = m->cold[static_cast<size_t>(id)];
    h = ColliderHot{};
    c = ColliderCold{};
    c.shape = desc.shape;
    c.position = desc.position;
    c.rotation = desc.rotation.Normalized();
    c.scale = desc.scale;
    h.user = desc.user;
    h.layer = static_cast<uint8_t>(std::clamp(desc.layer, 0, 31));
    h.flags = CF_ALIVE | CF_PENDING | (desc.enabled ? CF_ENABLED : 0) | (desc.isTrigger ? CF_TRIGGER : 0);
    m->pending.push_back(id);
    if (desc.body >= 0)
        m->SetAttached(id, desc.body);
    m->PlaceCollider(id);
    return id;
}

void PhysicsWorld::RemoveCollider(int id)
{
    ColliderHot& h = m->hot[static_cast<size_t>(id)];
    ColliderCold& c = m->cold[static_cast<size_t>(id)];
    PELLORA_ASSERT(h.flags & CF_ALIVE, "removing a collider twice");
    if (!(h.flags & CF_ALIVE))
        return;
    m->RemoveLeaf(id);
    int body = h.body;
    if (body >= 0)
    {
        auto& list = m->bodies[static_cast<size_t>(body)].colliders;
        list.erase(std::remove(list.begin(), list.end(), id), list.end());
        m->attached.erase(std::remove(m->attached.begin(), m->attached.end(), id), m->attached.end());
    }
    h.flags = 0;
    m->UpdateStaticObject(id);
    if (body >= 0)
        m->RebuildCompound(body); // before the shape can go
    if (c.btShape)
        m->shapes.Release(c.key);
    c = ColliderCold{};
    h = ColliderHot{};
    m->freeColliders.push_back(id);
}

void PhysicsWorld::SetColliderPose(int id, Vec3 position, Quat rotation, Vec3 scale)
{
    ColliderHot& h = m->hot[static_cast<size_t>(id)];
    ColliderCold& c = m->cold[static_cast<size_t>(id)];
    rotation = rotation.Normalized();
    if (h.body >= 0)
    {
        btTransform inverse = m->BodyTransform(h.body).inverse();
        Vec3 localPosition = FromBt(inverse * ToBt(position));
        Quat localRotation = (FromBt(inverse.getRotation()) * rotation).Normalized();
        // Children of a moving body report a change every step although they
        // sit still on it; only a real move must rebuild the body's shape.
        const float eps = 1e-5f;
        bool moved = (localPosition - c.localPosition).SqrLength() > eps * eps ||
                     std::fabs(Quat::Dot(localRotation, c.localRotation)) < 1.0f - eps || !(scale == c.scale);
        if (!moved)
            return;
        c.localPosition = localPosition;
        c.localRotation = localRotation;
        c.scale = scale;
        m->PlaceCollider(id);
        if (!h.IsTrigger())
            m->RebuildCompound(h.body);
        return;
    }
    // A static collider's transform reports every change, also one that ends where it began.
    if (position == c.position && rotation == c.rotation && scale == c.scale && !(h.flags & CF_PENDING))
        return;
    c.position = position;
    c.rotation = rotation;
    c.scale = scale;
    m->PlaceCollider(id);
}

void PhysicsWorld::SetColliderShape(int id, const ColliderShape& shape)
{
    m->cold[static_cast<size_t>(id)].shape = shape;
    m->PlaceCollider(id);
    const ColliderHot& h = m->hot[static_cast<size_t>(id)];
    if (h.body >= 0 && !h.IsTrigger())
        m->RebuildCompound(h.body); // a new centre moves the child even when its size stays
}

void PhysicsWorld::SetColliderEnabled(int id, bool enabled)
{
    ColliderHot& h = m->hot[static_cast<size_t>(id)];
    if (((h.flags & CF_ENABLED) != 0) == enabled)
        return;
    if (enabled)
        h.flags |= CF_ENABLED;
    else
        h.flags &= static_cast<uint8_t>(~CF_ENABLED);
    if (h.body >= 0)
    {
        if (!h.IsTrigger())
            m->RebuildCompound(h.body);
    }
    else
    {
        m->UpdateStaticObject(id);
    }
}

void PhysicsWorld::SetColliderTrigger(int id, bool isTrigger)
{
    ColliderHot& h = m->hot[static_cast<size_t>(id)];
    if (h.IsTrigger() == isTrigger)
        return;
    if (isTrigger)
        h.flags |= CF_TRIGGER;
    else
        h.flags &= static_cast<uint8_t>(~CF_TRIGGER);
    if (h.body >= 0)
        m->RebuildCompound(h.body);
    else
        m->UpdateStaticObject(id);
}

void PhysicsWorld::SetColliderLayer(int id, int layer)
{
    m->hot[static_cast<size_t>(id)].layer = static_cast<uint8_t>(std::clamp(layer, 0, 31));
}

void PhysicsWorld::SetColliderBody(int id, int body)
{
    m->SetAttached(id, body);
    m->PlaceCollider(id);
}

int PhysicsWorld::ColliderBody(int id) const
{
    return m->hot[static_cast<size_t>(id)].body;
}
bool PhysicsWorld::ColliderEnabled(int id) const
{
    return (m->hot[static_cast<size_t>(id)].flags & CF_ENABLED) != 0;
}
bool PhysicsWorld::ColliderIsTrigger(int id) const
{
    return m->hot[static_cast<size_t>(id)].IsTrigger();
}
int PhysicsWorld::ColliderLayer(int id) const
{
    return m->hot[static_cast<size_t>(id)].layer;
}
void* PhysicsWorld::ColliderUser(int id) const
{
    return m->hot[static_cast<size_t>(id)].user;
}
const ColliderShape& PhysicsWorld::ColliderLocalShape(int id) const
{
    return m->cold[static_cast<size_t>(id)].shape;
}
const WorldShape& PhysicsWorld::ColliderWorldShape(int id) const
{
    return m->hot[static_cast<size_t>(id)].shape;
}

Bounds PhysicsWorld::ColliderBounds(int id) const
{
    const WorldShape& s = m->hot[static_cast<size_t>(id)].shape;
    return {s.center, s.Extent()};
}

size_t PhysicsWorld::ColliderCount() const
{
    return m->hot.size() - m->freeColliders.size();
}

size_t PhysicsWorld::BodyCount() const
{
    return m->bodies.size() - m->freeBodies.size();
}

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
    PELLORA_ASSERT(b.alive, "removing a body twice");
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

// ---------------------------------------------------------------------------
// [SECTION] The step
// ---------------------------------------------------------------------------

void PhysicsWorld::Step(float dt)
{
    m->Flush();
    std::vector<char>& moved = m->movedFlags;
    moved.assign(m->bodies.size(), 0);
    for (size_t i = 0; i < m->bodies.size(); ++i)
    {
        BodyRecord& b = m->bodies[i];
        if (!b.alive || !b.inWorld || !(b.hasMoveTarget || b.hasRotationTarget))
            continue;
        btTransform t = b.rb->getWorldTransform();
        if (b.hasMoveTarget)
            t.setOrigin(ToBt(b.moveTarget));
        if (b.hasRotationTarget)
            t.setRotation(ToBt(b.rotationTarget));
        // Kinematic bodies sweep from where they were (Bullet derives their speed
        // from the two poses); dynamic ones are placed at the target.
        b.rb->setWorldTransform(t);
        if (!b.kinematic)
            b.rb->setInterpolationWorldTransform(t);
        b.hasMoveTarget = false;
        b.hasRotationTarget = false;
        moved[i] = 1;
    }
    if (dt > 0.0f)
        m->dynamics.stepSimulation(dt, 0, dt);
    m->movedBodies.clear();
    for (size_t i = 0; i < m->bodies.size(); ++i)
    {
        BodyRecord& b = m->bodies[i];
        if (!b.alive || !b.inWorld || (b.kinematic && !moved[i]))
            continue;
        m->movedBodies.push_back(static_cast<int>(i));
        m->FollowBody(static_cast<int>(i));
    }
}

const std::vector<int>& PhysicsWorld::MovedBodies() const
{
    return m->movedBodies;
}

} // namespace Platform
