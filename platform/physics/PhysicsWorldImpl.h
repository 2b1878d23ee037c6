#pragma once
// Internals of PhysicsWorld, shared by its source files. Includes Bullet.
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsShapeCache.h"
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <vector>

namespace Platform
{

/// Broadphase groups of the dynamics world. Triggers never enter it.
enum PhysicsGroup : int
{
    GROUP_DYNAMIC = 1 << 0,
    GROUP_STATIC = 1 << 1,
    GROUP_KINEMATIC = 1 << 2,
};

enum ColliderFlag : uint8_t
{
    CF_ALIVE = 1 << 0,
    CF_ENABLED = 1 << 1,
    CF_TRIGGER = 1 << 2,
    CF_ATTACHED = 1 << 3, ///< belongs to a body: lives in the moving tree
    CF_PENDING = 1 << 4,  ///< not yet in a tree (inserted at the next flush)
    CF_STALE = 1 << 5,    ///< disabled on a body that moved since: placed again when looked at
};

/// How far the leaves of the moving tree reach past their colliders (world units).
constexpr float MOVING_LEAF_MARGIN = 0.5f;

/// How far past a moving collider's box its list of static leaves nearby reaches (world units).
constexpr float NEAR_STATIC_MARGIN = 0.5f;

/// Whether a tree node's box overlaps [lo, hi].
inline bool BoxOverlaps(const btDbvtVolume& v, const btVector3& lo, const btVector3& hi)
{
    const btVector3& nlo = v.Mins();
    const btVector3& nhi = v.Maxs();
    return !(nlo.x() > hi.x() || nhi.x() < lo.x() || nlo.y() > hi.y() || nhi.y() < lo.y() ||
             nlo.z() > hi.z() || nhi.z() < lo.z());
}

/// The static leaves a walk of a grown box found, in the order of the walk. A node's box holds its
/// children's, so a walk of any box inside finds exactly the listed leaves that overlap it, in the
/// same order: the list stands for the walk until the box leaves it or the static tree changes.
struct NearStatic
{
    btVector3 lo{0, 0, 0};
    btVector3 hi{0, 0, 0};
    uint64_t version = 0; ///< of the static tree when listed; 0: nothing listed
    std::vector<int> leaves;
};

/// Whether a segment, swept by a sphere of `radius`, crosses a tree node's box. Monotone: a box
/// holding another is crossed whenever that one is, so it may filter a superset of a walk's leaves.
struct SegmentTest
{
    SegmentTest(Vec3 from, Vec3 to, float r)
        : o{from.x, from.y, from.z}, dir{to.x - from.x, to.y - from.y, to.z - from.z}, radius(r),
          // The box round the whole swept segment turns most nodes away before the slab test.
          sweptLo(std::min(from.x, to.x) - r, std::min(from.y, to.y) - r, std::min(from.z, to.z) - r),
          sweptHi(std::max(from.x, to.x) + r, std::max(from.y, to.y) + r, std::max(from.z, to.z) + r)
    {
        // The same reciprocals for every node: worked out once, not three divisions a node.
        for (int i = 0; i < 3; ++i)
            invDir[i] = dir[i] != 0.0f ? 1.0f / dir[i] : 0.0f;
    }

    bool operator()(const btDbvtNode* n) const
    {
        if (!BoxOverlaps(n->volume, sweptLo, sweptHi))
            return false;
        // Slab test of the segment against the node's box grown by the radius.
        float t0 = 0.0f;
        float t1 = 1.0f;
        for (int i = 0; i < 3; ++i)
        {
            float lo = n->volume.Mins()[i] - radius;
            float hi = n->volume.Maxs()[i] + radius;
            if (dir[i] == 0.0f)
            {
                if (o[i] < lo || o[i] > hi)
                    return false;
                continue;
            }
            float a = (lo - o[i]) * invDir[i];
            float b = (hi - o[i]) * invDir[i];
            if (a > b)
                std::swap(a, b);
            t0 = a > t0 ? a : t0;
            t1 = b < t1 ? b : t1;
            if (t0 > t1)
                return false;
        }
        return true;
    }

    float o[3];
    float dir[3];
    float invDir[3];
    float radius;
    btVector3 sweptLo;
    btVector3 sweptHi;
};

/// What the overlap loops touch for each candidate, kept together.
struct ColliderHot
{
    WorldShape shape;
    btDbvtNode* leaf = nullptr;
    void* user = nullptr; ///< here rather than cold: every reported pair hands it out
    int body = -1;
    uint8_t layer = 0;
    uint8_t flags = 0;
    uint16_t generation = 1; ///< of the slot: an id must carry it (it sits in what was padding)

    bool Live() const { return (flags & (CF_ALIVE | CF_ENABLED)) == (CF_ALIVE | CF_ENABLED); }
    bool IsTrigger() const { return (flags & CF_TRIGGER) != 0; }
};

/// The rest of a collider's state.
struct ColliderCold
{
    ColliderShape shape;
    Vec3 position; ///< world pose of its transform
    Quat rotation;
    Vec3 scale{1, 1, 1};
    Vec3 localPosition; ///< pose relative to its body, when attached
    Quat localRotation;
    PhysicsShapeCache::Key key;
    btConvexShape* btShape = nullptr;
    std::unique_ptr<btCollisionObject> staticObject; ///< a static solid's presence in the dynamics world
};

struct BodyRecord
{
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<int> colliders;
    void* user = nullptr;
    float mass = 1.0f;
    uint16_t generation = 1; ///< of the slot: an id must carry it
    bool alive = false;
    bool kinematic = false;
    bool useGravity = true;
    bool enabled = true;
    bool inWorld = false;
    bool hasSolid = false;
    bool hasMoveTarget = false;
    bool hasRotationTarget = false;
    Vec3 moveTarget;
    Quat rotationTarget;
};

/// The generation a slot takes when its occupant is removed; 0 is never used, so a null id is never live.
inline uint16_t NextGeneration(uint16_t generation)
{
    return generation == UINT16_MAX ? 1 : static_cast<uint16_t>(generation + 1);
}

struct PhysicsWorld::Impl
{
    Impl();
    ~Impl();

    // -- ids (PhysicsWorld.cpp): the world's calls check them, the internals work on slots --
    // A slot's generation changes when its occupant is removed, and the new one
    // is handed out only with the next occupant: a matching generation means a
    // live occupant, with no need to look at its flags.

    /// Whether `id` names a live collider; if not, logs that `call` was refused.
    /// Inline: the world's calls run it every step, and the refusal is the rare path.
    bool IsLive(ColliderId id, const char* call) const
    {
        if (id.index < hot.size() && hot[id.index].generation == id.generation) [[likely]]
            return true;
        RefuseCollider(id, call);
        return false;
    }
    /// Whether `id` names a live body; if not, logs that `call` was refused.
    bool IsLive(BodyId id, const char* call) const
    {
        if (id.index < bodies.size() && bodies[id.index].generation == id.generation) [[likely]]
            return true;
        RefuseBody(id, call);
        return false;
    }
    /// Logs why `call` refused `id`.
    void RefuseCollider(ColliderId id, const char* call) const;
    void RefuseBody(BodyId id, const char* call) const;
    ColliderId ColliderIdAt(int slot) const
    {
        return {static_cast<uint32_t>(slot), hot[static_cast<size_t>(slot)].generation};
    }
    BodyId BodyIdAt(int slot) const
    {
        return {static_cast<uint32_t>(slot), bodies[static_cast<size_t>(slot)].generation};
    }

    btDefaultCollisionConfiguration config;
    /// A sphere against a box in closed form (gems on the floor, at the fences) instead of GJK.
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    PhysicsShapeCache shapes; ///< before the records, so it outlives every user of its shapes

    btDbvt staticTree;                   ///< colliders without a body
    uint64_t staticVersion = 1;          ///< changes with every change to staticTree
    std::vector<NearStatic> nearStatic;  ///< per collider slot: the static leaves near it
    std::array<NearStatic, 4> nearCasts; ///< the static leaves along the last few casts' ways
    size_t nextCast = 0;
    btDbvt movingTree; ///< colliders of bodies, leaves grown by MOVING_LEAF_MARGIN
    std::vector<ColliderHot> hot;
    std::vector<ColliderCold> cold;
    std::vector<int> freeColliders;
    std::vector<int> pending;
    std::vector<int> attached; ///< ids of colliders with a body, in id order when sorted
    bool attachedSorted = true;

    std::vector<BodyRecord> bodies;
    std::vector<int> freeBodies;
    std::vector<BodyId> movedBodies;
    std::vector<char> movedFlags; ///< per body slot: placed by the last step (within it: moved to a target)

    Vec3 gravity{0, -9.81f, 0};
    std::vector<const btDbvtNode*> stack;

    // -- colliders (PhysicsWorldColliders.cpp) --
    void Flush();
    void InsertLeaf(int id);
    void RemoveLeaf(int id);
    void RefreshLeaf(int id);
    void PlaceCollider(int id);
    /// The same for a collider of a body whose pose (and its rotation) the caller has at hand.
    void PlaceCollider(int id, const btTransform* body, Quat bodyRotation);
    /// Places a collider left stale while it was disabled.
    void Freshen(int id)
    {
        if (hot[static_cast<size_t>(id)].flags & CF_STALE)
            PlaceCollider(id);
    }
    void UpdateStaticObject(int id);
    void SetAttached(int id, int body);

    // -- bodies (PhysicsWorldBodies.cpp) --
    void RebuildCompound(int body);
    void UpdateBodyFilter(int body);
    void AddToWorld(int body);
    void RemoveFromWorld(int body);
    void FollowBody(int body);
    const btTransform& BodyTransform(int body) const
    {
        return bodies[static_cast<size_t>(body)].rb->getWorldTransform();
    }

    // -- overlaps (PhysicsWorldQueries.cpp) --
    /// The static leaves that may overlap [lo, hi], the box of collider `id`: a superset, in walk order.
    const std::vector<int>& StaticLeavesNear(int id, const btVector3& lo, const btVector3& hi);
    /// The same for a cast whose way lies in [lo, hi]: the few latest lists are kept.
    const std::vector<int>& StaticLeavesAlong(const btVector3& lo, const btVector3& hi);
    /// Whether `near` lists the static leaves for [lo, hi]; if not, lists them.
    void List(NearStatic& near, const btVector3& lo, const btVector3& hi);
    bool Holds(const NearStatic& near, const btVector3& lo, const btVector3& hi) const;
    bool Overlaps(int a, int b) const;
    bool Accepts(int id, uint32_t layerMask, bool includeTriggers) const;
    /// Calls fn(id) for every leaf of `tree` whose box overlaps [lo, hi].
    template <class Fn>
    void ForEachInBox(const btDbvt& tree, const btVector3& lo, const btVector3& hi, Fn&& fn);
    /// Calls fn(id) for every leaf whose box, grown by `radius`, the segment from..to crosses.
    template <class Fn>
    void ForEachAlongSegment(const btDbvt& tree, Vec3 from, Vec3 to, float radius, Fn&& fn);
    /// Walks the nodes for which crosses(node) holds and calls fn(id) at their leaves.
    template <class Test, class Fn> void Walk(const btDbvt& tree, Test&& crosses, Fn&& fn);
};

template <class Test, class Fn> void PhysicsWorld::Impl::Walk(const btDbvt& tree, Test&& crosses, Fn&& fn)
{
    if (!tree.m_root || !crosses(tree.m_root))
        return;
    // Children are tested before they go on the stack, so what is pushed is always visited, in the
    // same order as testing at the pop would give. The stack is indexed, not pushed: the walk runs
    // for every moving collider every step, and the vector's bookkeeping cost as much as the tests.
    if (stack.size() < 64)
        stack.resize(64);
    const btDbvtNode** top = stack.data();
    size_t size = 0;
    top[size++] = tree.m_root;
    while (size > 0)
    {
        const btDbvtNode* n = top[--size];
        if (n->isinternal())
        {
            if (size + 2 > stack.size())
            {
                stack.resize(stack.size() * 2);
                top = stack.data();
            }
            if (crosses(n->childs[0]))
                top[size++] = n->childs[0];
            if (crosses(n->childs[1]))
                top[size++] = n->childs[1];
        }
        else
        {
            fn(static_cast<int>(reinterpret_cast<intptr_t>(n->data)));
        }
    }
}

template <class Fn>
void PhysicsWorld::Impl::ForEachInBox(const btDbvt& tree, const btVector3& lo, const btVector3& hi, Fn&& fn)
{
    Walk(
        tree, [&](const btDbvtNode* n) { return BoxOverlaps(n->volume, lo, hi); }, fn);
}

template <class Fn>
void PhysicsWorld::Impl::ForEachAlongSegment(const btDbvt& tree, Vec3 from, Vec3 to, float radius, Fn&& fn)
{
    const SegmentTest crosses(from, to, radius);
    Walk(tree, crosses, fn);
}

} // namespace Platform
