// [SECTION] Exact pair tests
// [SECTION] Trigger pairs
// [SECTION] Overlap and sphere-cast queries
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/ShapeOverlap.h"
#include "platform/physics/ShapeSweep.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>

namespace Platform
{

namespace
{
// Longest cast the queries sweep; "no limit" casts stop here.
constexpr float MAX_CAST_DISTANCE = 1.0e5f;

/// The id of the collider in `slot`, whose record the caller holds already.
ColliderId IdOf(int slot, const ColliderHot& h)
{
    return {static_cast<uint32_t>(slot), h.generation};
}
} // namespace

// ---------------------------------------------------------------------------
// [SECTION] Exact pair tests
// ---------------------------------------------------------------------------

bool PhysicsWorld::Impl::Overlaps(int a, int b) const
{
    const WorldShape& sa = hot[static_cast<size_t>(a)].shape;
    const WorldShape& sb = hot[static_cast<size_t>(b)].shape;
    ShapeOverlap::Result r = ShapeOverlap::Test(sa, sb);
    if (r != ShapeOverlap::Result::Unknown)
        return r == ShapeOverlap::Result::Overlap;
    // No closed form (capsule against box): Bullet's GJK, penetration being a negative distance.
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector gjk(cold[static_cast<size_t>(a)].btShape, cold[static_cast<size_t>(b)].btShape,
                          &simplex, &epa);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = ShapeTransform(sa);
    input.m_transformB = ShapeTransform(sb);
    btPointCollector out;
    gjk.getClosestPoints(input, out, nullptr);
    return out.m_hasResult && out.m_distance < 0.0f;
}

bool PhysicsWorld::Impl::Accepts(int id, uint32_t layerMask, bool includeTriggers) const
{
    const ColliderHot& h = hot[static_cast<size_t>(id)];
    if (!h.Live() || !((layerMask >> h.layer) & 1u) || (h.IsTrigger() && !includeTriggers))
        return false;
    return h.body < 0 || bodies[static_cast<size_t>(h.body)].enabled;
}

// ---------------------------------------------------------------------------
// [SECTION] Trigger pairs
// ---------------------------------------------------------------------------

bool PhysicsWorld::Impl::Holds(const NearStatic& near, const btVector3& lo, const btVector3& hi) const
{
    return near.version == staticVersion && lo.x() >= near.lo.x() && lo.y() >= near.lo.y() &&
           lo.z() >= near.lo.z() && hi.x() <= near.hi.x() && hi.y() <= near.hi.y() && hi.z() <= near.hi.z();
}

void PhysicsWorld::Impl::List(NearStatic& near, const btVector3& lo, const btVector3& hi)
{
    // A mower's blade moves a little every step: a list a margin wider serves the next few.
    const btVector3 margin(NEAR_STATIC_MARGIN, NEAR_STATIC_MARGIN, NEAR_STATIC_MARGIN);
    near.lo = lo - margin;
    near.hi = hi + margin;
    near.version = staticVersion;
    near.leaves.clear();
    ForEachInBox(staticTree, near.lo, near.hi, [&](int b) { near.leaves.push_back(b); });
}

const std::vector<int>& PhysicsWorld::Impl::StaticLeavesNear(int id, const btVector3& lo, const btVector3& hi)
{
    if (nearStatic.size() < hot.size())
        nearStatic.resize(hot.size());
    NearStatic& near = nearStatic[static_cast<size_t>(id)];
    if (!Holds(near, lo, hi))
        List(near, lo, hi);
    return near.leaves;
}

const std::vector<int>& PhysicsWorld::Impl::StaticLeavesAlong(const btVector3& lo, const btVector3& hi)
{
    for (const NearStatic& near : nearCasts)
        if (Holds(near, lo, hi))
            return near.leaves;
    NearStatic& near = nearCasts[nextCast];
    nextCast = (nextCast + 1) % nearCasts.size();
    List(near, lo, hi);
    return near.leaves;
}

void PhysicsWorld::FindTriggerPairs(std::vector<TriggerPair>& out)
{
    out.clear();
    m->Flush();
    // Every reported pair has a collider of a body, so walking from those few
    // colliders finds them all; pairs of two static colliders never count.
    for (int a : m->attached)
    {
        const ColliderHot& ha = m->hot[static_cast<size_t>(a)];
        if (!ha.Live() || !m->bodies[static_cast<size_t>(ha.body)].enabled)
            continue;
        Vec3 extent = ha.shape.Extent();
        btVector3 lo = ToBt(ha.shape.center - extent);
        btVector3 hi = ToBt(ha.shape.center + extent);
        bool aTrigger = ha.IsTrigger();
        bool aSphere = ha.shape.kind == ShapeKind::Sphere;
        Vec3 center = ha.shape.center;
        float radius = ha.shape.Radius();

        for (int b : m->StaticLeavesNear(a, lo, hi))
        {
            const ColliderHot& hb = m->hot[static_cast<size_t>(b)];
            if (!BoxOverlaps(hb.leaf->volume, lo, hi) || !hb.Live() || (!aTrigger && !hb.IsTrigger()))
                continue;
            // Search spheres over tile boxes are nearly all the pairs: test them inline.
            bool overlap = aSphere ? hb.shape.OverlapsSphere(center, radius) : m->Overlaps(a, b);
            if (overlap)
                out.push_back({IdOf(a, ha), IdOf(b, hb), ha.user, hb.user});
        }
        const size_t fromStatic = out.size();
        m->ForEachInBox(m->movingTree, lo, hi,
                        [&](int b)
                        {
                            // Both colliders of such a pair walk; the lower id reports it.
                            if (b <= a)
                                return;
                            const ColliderHot& hb = m->hot[static_cast<size_t>(b)];
                            if (!hb.Live() || hb.body == ha.body || (!aTrigger && !hb.IsTrigger()) ||
                                !m->bodies[static_cast<size_t>(hb.body)].enabled)
                                return;
                            if (m->Overlaps(a, b))
                                out.push_back({IdOf(a, ha), IdOf(b, hb), ha.user, hb.user});
                        });
        // The moving tree's shape follows the order things moved in: report by id instead.
        std::sort(out.begin() + static_cast<std::ptrdiff_t>(fromStatic), out.end(),
                  [](const TriggerPair& x, const TriggerPair& y) { return x.b < y.b; });
    }
}

// ---------------------------------------------------------------------------
// [SECTION] Overlap and sphere-cast queries
// ---------------------------------------------------------------------------

void PhysicsWorld::OverlapSphere(Vec3 center, float radius, uint32_t layerMask, bool includeTriggers,
                                 std::vector<ColliderId>& out)
{
    out.clear();
    m->Flush();
    radius = std::max(radius, 0.0f);
    btVector3 lo = ToBt(center - Vec3{radius, radius, radius});
    btVector3 hi = ToBt(center + Vec3{radius, radius, radius});
    auto visit = [&](int id)
    {
        if (m->Accepts(id, layerMask, includeTriggers) &&
            m->hot[static_cast<size_t>(id)].shape.OverlapsSphere(center, radius))
            out.push_back(m->ColliderIdAt(id));
    };
    m->ForEachInBox(m->staticTree, lo, hi, visit);
    const size_t fromStatic = out.size();
    m->ForEachInBox(m->movingTree, lo, hi, visit);
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(fromStatic), out.end());
}

namespace
{
void CastLimits(Vec3 direction, float maxDistance, Vec3& dir, float& distance)
{
    dir = direction.Normalized();
    distance =
        std::isfinite(maxDistance) ? std::clamp(maxDistance, 0.0f, MAX_CAST_DISTANCE) : MAX_CAST_DISTANCE;
    if (std::isnan(maxDistance) || dir.SqrLength() == 0.0f)
        distance = 0.0f;
}
} // namespace

void PhysicsWorld::SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                 uint32_t layerMask, bool includeTriggers, std::vector<WorldHit>& out)
{
    out.clear();
    m->Flush();
    radius = std::max(radius, 0.0f);
    Vec3 dir;
    float distance;
    CastLimits(direction, maxDistance, dir, distance);
    Vec3 end = origin + dir * distance;
    auto visit = [&](int id)
    {
        if (!m->Accepts(id, layerMask, includeTriggers))
            return;
        const ColliderHot& h = m->hot[static_cast<size_t>(id)];
        // A sweep cannot see what it starts inside: those are reported at distance 0.
        if (h.shape.OverlapsSphere(origin, radius))
        {
            out.push_back({IdOf(id, h), h.shape.ClosestPoint(origin), -dir, 0.0f});
            return;
        }
        if (distance <= 0.0f)
            return;
        ShapeSweep::Hit hit;
        if (ShapeSweep::Sphere(radius, origin, end, h.shape, 1.0f, hit))
            out.push_back({IdOf(id, h), hit.point, hit.normal, hit.fraction * distance});
    };
    // The hits are sorted below, so the static leaves may come from a list kept for a nearby cast
    // (a computer mower looks ahead along nearly the same way step after step).
    const SegmentTest crosses(origin, end, radius);
    for (int b : m->StaticLeavesAlong(crosses.sweptLo, crosses.sweptHi))
        if (crosses(m->hot[static_cast<size_t>(b)].leaf))
            visit(b);
    m->ForEachAlongSegment(m->movingTree, origin, end, radius, visit);
    std::sort(out.begin(), out.end(),
              [](const WorldHit& a, const WorldHit& b) {
                  return a.distance != b.distance ? a.distance < b.distance
                                                  : a.collider.index < b.collider.index;
              });
}

bool PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                              uint32_t layerMask, bool includeTriggers, WorldHit& hit)
{
    m->Flush();
    radius = std::max(radius, 0.0f);
    Vec3 dir;
    float distance;
    CastLimits(direction, maxDistance, dir, distance);
    if (distance <= 0.0f)
        return false;
    Vec3 end = origin + dir * distance;
    float best = 1.0f;
    bool found = false;
    auto visit = [&](int id)
    {
        if (!m->Accepts(id, layerMask, includeTriggers))
            return;
        const ColliderHot& h = m->hot[static_cast<size_t>(id)];
        if (h.shape.OverlapsSphere(origin, radius))
            return;
        ShapeSweep::Hit touch;
        if (!ShapeSweep::Sphere(radius, origin, end, h.shape, best, touch))
            return;
        // Equal distances go to the lower id, so the answer does not depend on tree order.
        if (found && (touch.fraction > best ||
                      (touch.fraction == best && static_cast<uint32_t>(id) > hit.collider.index)))
            return;
        best = touch.fraction;
        found = true;
        hit = {IdOf(id, h), touch.point, touch.normal, touch.fraction * distance};
    };
    m->ForEachAlongSegment(m->staticTree, origin, end, radius, visit);
    m->ForEachAlongSegment(m->movingTree, origin, end, radius, visit);
    return found;
}

} // namespace Platform
