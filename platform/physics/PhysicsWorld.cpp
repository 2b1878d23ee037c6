// The world's lifetime, gravity and the refusal of stale ids. Colliders live
// in PhysicsWorldColliders.cpp, bodies and the step in PhysicsWorldBodies.cpp,
// queries and trigger pairs in PhysicsWorldQueries.cpp.
#include "platform/physics/PhysicsWorldImpl.h"

#include "platform/core/runtime/OnceLog.h"

#include <string>

namespace Platform
{

namespace
{
template <class Id>
void LogRefused(const char* what, Id id, const char* call, bool slotExists, uint16_t slotGeneration,
                bool live)
{
    // Once per call and kind per scene: a caller that keeps a stale id would repeat it every step.
    OnceLog::Write(LogLevel::Error, std::string("PhysicsWorld stale ") + what + " " + call,
                   [&]
                   {
                       std::string state =
                           id.IsNull()   ? "a null id names nothing"
                           : !slotExists ? "no such slot"
                           : live ? "the slot now holds another, generation " + std::to_string(slotGeneration)
                                  : "the slot is free";
                       return std::string("PhysicsWorld::") + call + ": " + what + " id {" +
                              std::to_string(id.index) + ", generation " + std::to_string(id.generation) +
                              "} names no live " + what + " (" + state +
                              "); the call is refused and nothing is changed. Drop an id when its " + what +
                              " is removed.";
                   });
}
} // namespace

void PhysicsWorld::Impl::RefuseCollider(ColliderId id, const char* call) const
{
    const bool exists = id.index < hot.size();
    LogRefused("collider", id, call, exists, exists ? hot[id.index].generation : 0,
               exists && (hot[id.index].flags & CF_ALIVE));
}

void PhysicsWorld::Impl::RefuseBody(BodyId id, const char* call) const
{
    const bool exists = id.index < bodies.size();
    LogRefused("body", id, call, exists, exists ? bodies[id.index].generation : 0,
               exists && bodies[id.index].alive);
}

PhysicsWorld::Impl::Impl()
{
    dynamics.setGravity(ToBt(gravity));
    boxSphere.m_swapped = true;
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
    // Static solids get their box refreshed when they are placed; the step refreshes only what moves.
    dynamics.setForceUpdateAllAabbs(false);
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

} // namespace Platform
