// The world's lifetime, gravity and the step. Colliders live in
// PhysicsWorldColliders.cpp, bodies in PhysicsWorldBodies.cpp, queries and
// trigger pairs in PhysicsWorldQueries.cpp.
#include "platform/physics/PhysicsWorldImpl.h"

namespace Platform
{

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
