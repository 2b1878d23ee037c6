#pragma once
#include "platform/core/engine/EngineSystem.h"
#include "platform/physics/PhysicsWorld.h"

#include <cstdint>
#include <vector>

namespace Platform
{

class Collider;
class Rigidbody;
class Transform;

/// Mirrors the scene's colliders and rigid bodies into the physics world and
/// drives it. Inside each physics step, after every FixedUpdate (and after the
/// navigation agents have moved): transform changes are synced, the world
/// steps, dynamic bodies write their pose back to their transforms, and
/// OnTriggerStay goes to both objects of every overlapping trigger pair.
class PhysicsSystem : public EngineSystem
{
public:
    /// The running engine's physics, created on first use.
    static PhysicsSystem& Get();

    int Order() const override { return 0; }
    void FixedStep(float step) override;

    PhysicsWorld& World() { return m_world; }
    /// Applies every transform, activation and layer change since the last
    /// sync. Queries call it first, so they see objects placed a moment ago.
    void SyncTransforms();
    /// Whether queries hit triggers when they do not say (true by default).
    bool QueriesHitTriggers() const { return m_queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { m_queriesHitTriggers = hit; }
    /// The collider behind a world id (nullptr for a stale one).
    Collider* ColliderOf(ColliderId id) const { return static_cast<Collider*>(m_world.ColliderUser(id)); }
    /// Trigger pairs reported in the last step (tests and the frame statistics).
    size_t LastPairCount() const { return m_pairs.size(); }

    // -- called by the components --
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);

private:
    void SyncBody(Rigidbody& body);
    void SyncCollider(Collider& collider);
    void WriteBack();
    void DeliverTriggers();
    /// The world id of the nearest registered Rigidbody at or above `collider`, skipping `except`; null when
    /// none.
    BodyId NearestBody(const Collider& collider, const Rigidbody* except = nullptr) const;

    PhysicsWorld m_world;
    std::vector<TriggerPair> m_pairs;
    bool m_queriesHitTriggers = true;
};

} // namespace Platform
