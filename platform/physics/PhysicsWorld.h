#pragma once
// [SECTION] The physics backend: colliders, rigid bodies, the step, trigger pairs, queries.
// Knows nothing of scene objects; PhysicsSystem mirrors the components into it.
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/PhysicsId.h"
#include "platform/physics/WorldShape.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Platform
{

/// A collider to add: its shape, the world pose and scale of its transform, and flags.
struct ColliderDesc
{
    ColliderShape shape;
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
    int layer = 0;
    bool isTrigger = false;
    bool enabled = true;
    BodyId body;          ///< the rigid body it belongs to; null for a static collider
    void* user = nullptr; ///< handed back by ColliderUser
};

/// A rigid body to add. Its solid colliders make up its shape; the centre of mass is its origin.
struct BodyDesc
{
    Vec3 position;
    Quat rotation;
    float mass = 1.0f;
    float drag = 0.0f;         ///< linear drag per second, as 1 / (1 + drag x dt) per step
    float angularDrag = 0.05f; ///< the same for spin
    bool isKinematic = false;
    bool useGravity = true;
    bool freezeRotation = false;
    bool enabled = true;
    void* user = nullptr;
};

/// Two overlapping colliders of which at least one is a trigger and at least
/// one belongs to a rigid body (`a` always does).
struct TriggerPair
{
    ColliderId a;
    ColliderId b;
    void* userA; ///< the colliders' user pointers, handed out with the pair
    void* userB;
};

/// One query hit. Shapes that already overlap the query sphere at its start
/// have distance 0, the point of the collider nearest to the origin, and the
/// normal opposite to the cast direction.
struct WorldHit
{
    ColliderId collider;
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;
};

/// Colliders and bodies are addressed by generation-checked ids (PhysicsId):
/// a call with the id of a removed one is refused with an error in the log and
/// touches nothing; getters then answer as for nothing (zero, null, false).
/// Static colliders (no body) sit in one bounding-volume tree, colliders of bodies
/// in another; trigger overlaps and queries walk those trees and test shapes
/// exactly, and only solid colliders take part in Bullet's dynamics.
class PhysicsWorld
{
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void SetGravity(Vec3 gravity);
    Vec3 Gravity() const;

    // -- colliders --
    /// Adds a collider; it takes part in the next step and in queries from now on.
    /// A null id (logged) when `desc.body` names a removed body.
    ColliderId AddCollider(const ColliderDesc& desc);
    /// Removes the collider; its id, and every copy of it, is refused from now on.
    void RemoveCollider(ColliderId id);
    /// The world pose and lossy scale of the collider's transform.
    void SetColliderPose(ColliderId id, Vec3 position, Quat rotation, Vec3 scale);
    void SetColliderShape(ColliderId id, const ColliderShape& shape);
    /// A disabled collider reports nothing and is hit by nothing (microseconds).
    void SetColliderEnabled(ColliderId id, bool enabled);
    void SetColliderTrigger(ColliderId id, bool isTrigger);
    void SetColliderLayer(ColliderId id, int layer);
    /// Attaches the collider to a body (a null id: static), keeping its world pose.
    void SetColliderBody(ColliderId id, BodyId body);
    /// The body the collider belongs to; null for a static one.
    BodyId ColliderBody(ColliderId id) const;
    bool ColliderEnabled(ColliderId id) const;
    bool ColliderIsTrigger(ColliderId id) const;
    int ColliderLayer(ColliderId id) const;
    void* ColliderUser(ColliderId id) const;
    const ColliderShape& ColliderLocalShape(ColliderId id) const;
    /// The shape as placed in the world now.
    const WorldShape& ColliderWorldShape(ColliderId id) const;
    /// The world-aligned box around the collider.
    Bounds ColliderBounds(ColliderId id) const;
    size_t ColliderCount() const;
    /// Live rigid bodies (leak checks across scene loads).
    size_t BodyCount() const;

    // -- rigid bodies --
    BodyId AddBody(const BodyDesc& desc);
    /// Removes the body; its colliders stay where they are as static colliders.
    /// Its id is refused from now on.
    void RemoveBody(BodyId id);
    /// Teleports the body; its velocity is kept.
    void SetBodyPose(BodyId id, Vec3 position, Quat rotation);
    Vec3 BodyPosition(BodyId id) const;
    Quat BodyRotation(BodyId id) const;
    /// Both at once (one check of the id).
    void BodyPose(BodyId id, Vec3& position, Quat& rotation) const;
    Vec3 BodyVelocity(BodyId id) const;
    /// Ignored by kinematic bodies.
    void SetBodyVelocity(BodyId id, Vec3 velocity);
    Vec3 BodyAngularVelocity(BodyId id) const;
    void SetBodyAngularVelocity(BodyId id, Vec3 velocity);
    /// Impulse and VelocityChange change the velocity at once; Force and
    /// Acceleration act over the next step. Ignored by kinematic bodies.
    void AddBodyForce(BodyId id, Vec3 force, ForceMode mode);
    /// The body arrives at `position` in the next step (kinematic bodies sweep
    /// there and push dynamic ones; dynamic bodies are placed there).
    void MoveBodyPosition(BodyId id, Vec3 position);
    void MoveBodyRotation(BodyId id, Quat rotation);
    void SetBodyMass(BodyId id, float mass);
    float BodyMass(BodyId id) const;
    void SetBodyKinematic(BodyId id, bool kinematic);
    bool BodyIsKinematic(BodyId id) const;
    void SetBodyUseGravity(BodyId id, bool useGravity);
    bool BodyUsesGravity(BodyId id) const;
    void SetBodyFreezeRotation(BodyId id, bool freeze);
    void SetBodyDrag(BodyId id, float drag, float angularDrag);
    /// A disabled body is out of the simulation and its colliders report nothing.
    void SetBodyEnabled(BodyId id, bool enabled);
    bool BodyEnabled(BodyId id) const;
    void* BodyUser(BodyId id) const;
    std::vector<ColliderId> BodyColliders(BodyId id) const;

    // -- stepping --
    /// One physics step of `dt` seconds: move targets, Bullet's dynamics, colliders follow their bodies.
    void Step(float dt);
    /// Bodies whose pose the last Step set: every enabled dynamic body, and kinematic ones moved to a target.
    const std::vector<BodyId>& MovedBodies() const;
    /// Whether the collider belongs to one of MovedBodies(): the last Step placed it.
    bool ColliderMovedByStep(ColliderId id) const;
    /// Every overlapping trigger pair now, each once, in a deterministic order.
    void FindTriggerPairs(std::vector<TriggerPair>& out);

    // -- queries (enabled colliders only; `layerMask` has one bit per layer) --
    /// Colliders that overlap the sphere.
    void OverlapSphere(Vec3 center, float radius, uint32_t layerMask, bool includeTriggers,
                       std::vector<ColliderId>& out);
    /// Every collider the sphere touches on its way, nearest first, including
    /// those it overlaps at the start (distance 0).
    void SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance, uint32_t layerMask,
                       bool includeTriggers, std::vector<WorldHit>& out);
    /// The first collider the sphere runs into; colliders it overlaps at the start are not hits.
    bool SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, uint32_t layerMask,
                    bool includeTriggers, WorldHit& hit);

    struct Impl;

private:
    std::unique_ptr<Impl> m;
};

} // namespace Platform
