#pragma once
#include "platform/math/Vec3.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace Platform
{

class Collider;

/// Scene queries and world settings. Queries see every enabled collider on an
/// active object whose layer is in `layerMask` (one bit per layer), including
/// objects placed or moved a moment ago in the same frame.
class Physics
{
public:
    static constexpr uint32_t ALL_LAYERS = 0xffffffffu;
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    /// Every collider a sphere of `radius` touches on its way from `origin` along
    /// `direction`, nearest first. Colliders it already overlaps at `origin` come
    /// first with distance 0, the collider's point nearest to `origin`, and the
    /// normal opposite to `direction`.
    static std::vector<RaycastHit>
    SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance = INFINITE_DISTANCE,
                  uint32_t layerMask = ALL_LAYERS,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The first collider the sphere runs into. Colliders it overlaps at `origin`
    /// are not hits (a sweep starts where it stands); SphereCastAll reports them.
    static bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                           float maxDistance = INFINITE_DISTANCE, uint32_t layerMask = ALL_LAYERS,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider that overlaps the sphere.
    static std::vector<Collider*>
    OverlapSphere(Vec3 position, float radius, uint32_t layerMask = ALL_LAYERS,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static Vec3 Gravity();
    static void SetGravity(Vec3 gravity);
    /// Whether queries that say UseGlobal report triggers (true by default).
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    /// Applies transform changes to the physics world now (queries do it themselves).
    static void SyncTransforms();
};

} // namespace Platform
