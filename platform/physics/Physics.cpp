/*
 * Answers scene queries by way of the physics world and translates the results from world ids to
 * components. Each query follows the same path: apply waiting transform changes, settle whether
 * triggers count, let the world search, then look up the collider behind each id. The settings
 * calls pass straight through to the shared PhysicsSystem, so they affect every later caller.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

namespace Platform
{

namespace
{
bool IncludeTriggers(const PhysicsSystem& physics, QueryTriggerInteraction triggers)
{
    switch (triggers)
    {
    case QueryTriggerInteraction::Ignore:
        return false;
    case QueryTriggerInteraction::Collide:
        return true;
    case QueryTriggerInteraction::UseGlobal:
        // Leaves the switch for the global setting below, which is read anew at each query.
        break;
    }
    return physics.QueriesHitTriggers();
}

// Looks the collider up while its id is fresh. The hit then holds a plain pointer, which does not
// keep the collider alive.
RaycastHit ToHit(const PhysicsSystem& physics, const WorldHit& h)
{
    return {physics.ColliderOf(h.collider), h.point, h.normal, h.distance};
}
} // namespace

std::vector<RaycastHit> Physics::SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                               uint32_t layerMask, QueryTriggerInteraction triggers)
{
    PhysicsSystem& physics = PhysicsSystem::Get();
    // Without this, an object moved since the last sync would be searched for at its old place.
    physics.SyncTransforms();
    std::vector<WorldHit> hits;
    physics.World().SphereCastAll(origin, radius, direction, maxDistance, layerMask,
                                  IncludeTriggers(physics, triggers), hits);
    std::vector<RaycastHit> out;
    out.reserve(hits.size());
    // Keeps the world's order, so the nearest-first result depends on the world's own sorting.
    for (const WorldHit& h : hits)
        out.push_back(ToHit(physics, h));
    return out;
}

bool Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                         uint32_t layerMask, QueryTriggerInteraction triggers)
{
    PhysicsSystem& physics = PhysicsSystem::Get();
    physics.SyncTransforms();
    WorldHit h;
    if (!physics.World().SphereCast(origin, radius, direction, maxDistance, layerMask,
                                    IncludeTriggers(physics, triggers), h))
    {
        // A miss clears the caller's hit, so a variable reused across casts cannot still show the
        // collider of an earlier one.
        hit = RaycastHit{};
        return false;
    }
    hit = ToHit(physics, h);
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 position, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers)
{
    PhysicsSystem& physics = PhysicsSystem::Get();
    // Also brings layer and active state up to date for changed objects, both of which decide what
    // the search finds.
    physics.SyncTransforms();
    std::vector<ColliderId> ids;
    physics.World().OverlapSphere(position, radius, layerMask, IncludeTriggers(physics, triggers), ids);
    std::vector<Collider*> out;
    out.reserve(ids.size());
    for (ColliderId id : ids)
        out.push_back(physics.ColliderOf(id));
    return out;
}

Vec3 Physics::Gravity()
{
    return PhysicsSystem::Get().World().Gravity();
}
void Physics::SetGravity(Vec3 gravity)
{
    PhysicsSystem::Get().World().SetGravity(gravity);
}
bool Physics::QueriesHitTriggers()
{
    return PhysicsSystem::Get().QueriesHitTriggers();
}
void Physics::SetQueriesHitTriggers(bool hit)
{
    PhysicsSystem::Get().SetQueriesHitTriggers(hit);
}
void Physics::SyncTransforms()
{
    PhysicsSystem::Get().SyncTransforms();
}

Transform* RaycastHit::GetTransform() const
{
    return collider ? &collider->GetTransform() : nullptr;
}
Rigidbody* RaycastHit::GetRigidbody() const
{
    // Null has two meanings here: the hit holds no collider, or the collider is static.
    return collider ? collider->AttachedRigidbody() : nullptr;
}

} // namespace Platform
