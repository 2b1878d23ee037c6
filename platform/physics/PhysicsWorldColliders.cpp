// [SECTION] Colliders: records, trees, static solids
// [SECTION] Colliders: the world's calls
// The rest of the world lives in PhysicsWorld.cpp, PhysicsWorldBodies.cpp and PhysicsWorldQueries.cpp.
#include "platform/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>

namespace Platform
{

namespace
{
// What the shape getters answer for a stale id.
const ColliderShape NO_COLLIDER_SHAPE{};
// At namespace scope because the getters return references: the fallback outlives every call that
// hands it out.
const WorldShape NO_WORLD_SHAPE{};

// FromCE takes a centre and half sizes, so Extent() is used as the half size of the world-aligned
// box. A shape at x = 3 with an extent of 1 gives a box from 2 to 4.
btDbvtVolume VolumeOf(const WorldShape& s)
{
    return btDbvtVolume::FromCE(ToBt(s.center), ToBt(s.Extent()));
}
} // namespace

// ---------------------------------------------------------------------------
// [SECTION] Colliders: records, trees, static solids
// ---------------------------------------------------------------------------

void PhysicsWorld::Impl::InsertLeaf(int id)
{
    // CF_ATTACHED alone picks the tree, here and in RemoveLeaf, so the flag must be right before a
    // leaf goes in and may change only while there is no leaf.
    ColliderHot& h = hot[static_cast<size_t>(id)];
    btDbvt& tree = (h.flags & CF_ATTACHED) ? movingTree : staticTree;
    if (&tree == &staticTree)
        ++staticVersion;
    // The leaf carries the slot number itself in its data pointer, and Walk casts it back. The box
    // goes in at its exact size, also in the moving tree; the margin comes with the first move
    // that leaves it.
    h.leaf = tree.insert(VolumeOf(h.shape), reinterpret_cast<void*>(static_cast<intptr_t>(id)));
    h.flags &= static_cast<uint8_t>(~CF_PENDING);
}

void PhysicsWorld::Impl::RemoveLeaf(int id)
{
    // Must run before CF_ATTACHED changes or the flags are cleared, or the leaf would be looked
    // for in the wrong tree. Without a leaf (pending or disabled) it does nothing.
    ColliderHot& h = hot[static_cast<size_t>(id)];
    if (!h.leaf)
        return;
    btDbvt& tree = (h.flags & CF_ATTACHED) ? movingTree : staticTree;
    if (&tree == &staticTree)
        ++staticVersion;
    tree.remove(h.leaf);
    h.leaf = nullptr;
}

void PhysicsWorld::Impl::RefreshLeaf(int id)
{
    ColliderHot& h = hot[static_cast<size_t>(id)];
    if (!h.leaf)
        return;
    // Expects h.shape to be up to date; PlaceCollider calls this as its last step.
    btDbvtVolume volume = VolumeOf(h.shape);
    if (!(h.flags & CF_ATTACHED))
    {
        // The cached lists of nearby static leaves are stamped with this version, so a moved
        // static leaf makes them be listed again.
        ++staticVersion;
        staticTree.update(h.leaf, volume);
        return;
    }
    // Colliders of bodies move a little every step: a leaf grown by a margin takes most
    // moves without leaving the tree and going back in.
    if (h.leaf->volume.Contain(volume))
        return;
    // With a half size of 1 at x = 0 the grown leaf spans -1.5 to 1.5. A move to 0.4 (-0.6 to 1.4)
    // still fits and returns above; a move to 0.6 reaches 1.6, and the leaf becomes -0.9 to 2.1.
    volume.Expand(btVector3(MOVING_LEAF_MARGIN, MOVING_LEAF_MARGIN, MOVING_LEAF_MARGIN));
    movingTree.update(h.leaf, volume);
}

void PhysicsWorld::Impl::Flush()
{
    // Leaves inserted in the order a field is laid out (row by row) grow the
    // tree into long chains; in a scrambled (but fixed) order it stays shallow.
    if (pending.size() > 64)
    {
        // The seed is fixed so that the same pending list always gives the same order of
        // insertion. It must not be 0, as the xorshift below would then stay at 0.
        uint32_t state = 0x9e3779b9u;
        for (size_t i = pending.size() - 1; i > 0; --i)
        {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            // A Fisher-Yates shuffle: the remainder lies in 0..i, so an entry may also stay where
            // it is.
            std::swap(pending[i], pending[state % (i + 1)]);
        }
    }
    for (int id : pending)
    {
        ColliderHot& h = hot[static_cast<size_t>(id)];
        // The list may name a slot twice, or one whose collider was removed while waiting. The
        // first visit clears CF_PENDING, so a second one is skipped here and no collider gets two
        // leaves.
        if ((h.flags & (CF_ALIVE | CF_PENDING)) != (CF_ALIVE | CF_PENDING))
            continue;
        // A disabled collider stays out of the trees until it is enabled again.
        if (h.flags & CF_ENABLED)
            InsertLeaf(id);
        else
            h.flags &= static_cast<uint8_t>(~CF_PENDING);
    }
    pending.clear();
    // Only SetAttached's append breaks the id order; erasing keeps it, so removals need no sort.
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
    // Works out from the record whether the collider should be a static solid in the dynamics
    // world, then makes the world match. It can be called after any change of flags, body or
    // shape, and with cleared flags it takes the object out.
    bool wanted = (h.flags & CF_ALIVE) && (h.flags & CF_ENABLED) && !(h.flags & CF_TRIGGER) && h.body < 0 &&
                  c.btShape != nullptr;
    if (!wanted)
    {
        if (c.staticObject)
        {
            // The world keeps a plain pointer, so the object leaves it before it is destroyed.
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
        // As Bullet keeps its own static bodies: never active, so never refreshed by the step.
        c.staticObject->setActivationState(ISLAND_SLEEPING);
        // Bullet pairs two objects only if each one's mask accepts the other's group. With this
        // mask static solids meet dynamic bodies, but neither kinematic ones nor each other.
        dynamics.addCollisionObject(c.staticObject.get(), GROUP_STATIC, GROUP_DYNAMIC);
        return;
    }
    if (c.staticObject->getCollisionShape() != c.btShape)
    {
        c.staticObject->setCollisionShape(c.btShape);
        // Cached pairs may hold collision algorithms chosen for the old shape; cleaning them makes
        // Bullet choose again for the new one.
        dynamics.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(
            c.staticObject->getBroadphaseHandle(), &dispatcher);
    }
    c.staticObject->setWorldTransform(ShapeTransform(h.shape));
    // Brings the broadphase box in line with the new pose and shape at once.
    dynamics.updateSingleAabb(c.staticObject.get());
}

void PhysicsWorld::Impl::PlaceCollider(int id)
{
    const int body = hot[static_cast<size_t>(id)].body;
    if (body < 0)
    {
        // The null pose is not read: the other overload uses it only when the collider has a body.
        PlaceCollider(id, nullptr, Quat());
        return;
    }
    const btTransform& pose = BodyTransform(body);
    PlaceCollider(id, &pose, FromBt(pose.getRotation()));
}

void PhysicsWorld::Impl::PlaceCollider(int id, const btTransform* body, Quat bodyRotation)
{
    ColliderHot& h = hot[static_cast<size_t>(id)];
    ColliderCold& c = cold[static_cast<size_t>(id)];
    h.flags &= static_cast<uint8_t>(~CF_STALE);
    if (h.body >= 0)
    {
        // For an attached collider the local pose is the source and the world pose is derived.
        // With the body at (10, 0, 0), unrotated, and a local position of (0, 1, 0), the collider
        // lands at (10, 1, 0).
        c.position = FromBt(*body * ToBt(c.localPosition));
        c.rotation = (bodyRotation * c.localRotation).Normalized();
    }
    h.shape = WorldShape::From(c.shape, c.position, c.rotation, c.scale);
    PhysicsShapeCache::Key key = PhysicsShapeCache::Key::Of(h.shape);
    // The Bullet shape is shared through the cache and swapped only when its key differs. On the
    // first placement there is no shape yet, so one is acquired and nothing is released.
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
        // Only a swapped shape rebuilds the compound here. A caller that changes the local pose or
        // the shape's centre has to rebuild it itself, as SetColliderPose and SetColliderShape do.
        if (shapeChanged && !h.IsTrigger())
            RebuildCompound(h.body);
    }
    else
    {
        UpdateStaticObject(id);
    }
    // Released last: until the compound or the static object has been switched over, it still
    // points at the old shape.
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
    Freshen(id); // the world pose is kept: it has to be the one of now
    // Noted before RemoveLeaf clears the pointer; it decides below whether the collider goes back
    // into a tree.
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
        // The reverse of the step in PlaceCollider: with the body at (10, 0, 0), unrotated, a
        // collider at (10, 1, 0) gets the local position (0, 1, 0).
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
        // The next Flush inserts it into the tree that fits its new flag. A collider already
        // pending gets a second entry, which Flush skips. A disabled one without a leaf is not
        // queued; SetColliderEnabled does that later.
        h.flags |= CF_PENDING;
        pending.push_back(id);
    }
    // Attaching takes the static object out of the world. Detaching adds one, if the collider is
    // enabled, solid and already has a shape.
    UpdateStaticObject(id);
    if (old >= 0 && !h.IsTrigger())
        RebuildCompound(old);
    if (body >= 0 && !h.IsTrigger())
        RebuildCompound(body);
}

// ---------------------------------------------------------------------------
// [SECTION] Colliders: the world's calls
// ---------------------------------------------------------------------------

ColliderId PhysicsWorld::AddCollider(const ColliderDesc& desc)
{
    // A null body means a static collider, while a stale one refuses the call and returns a null
    // id.
    if (!desc.body.IsNull() && !m->IsLive(desc.body, "AddCollider"))
        return {};
    const int body = desc.body.IsNull() ? -1 : static_cast<int>(desc.body.index);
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
    // Taken only now, because growing the vectors above can move their elements.
    ColliderHot& h = m->hot[static_cast<size_t>(id)];
    ColliderCold& c = m->cold[static_cast<size_t>(id)];
    // The generation must survive the reset, or old ids would match again. If slot 5 was removed
    // at generation 1 it now holds 2: the new id is (5, 2) and the old (5, 1) stays refused.
    const uint16_t generation = h.generation;
    h = ColliderHot{};
    h.generation = generation;
    c = ColliderCold{};
    c.shape = desc.shape;
    c.position = desc.position;
    c.rotation = desc.rotation.Normalized();
    c.scale = desc.scale;
    h.user = desc.user;
    // Keeps the layer within the 32 bits of a layer mask.
    h.layer = static_cast<uint8_t>(std::clamp(desc.layer, 0, 31));
    h.flags = CF_ALIVE | CF_PENDING | (desc.enabled ? CF_ENABLED : 0) | (desc.isTrigger ? CF_TRIGGER : 0);
    m->pending.push_back(id);
    // Needs the world pose set above, since the local pose is derived from it. Attaching before
    // the placement also means that no static object is made for a collider with a body.
    if (body >= 0)
        m->SetAttached(id, body);
    m->PlaceCollider(id);
    return m->ColliderIdAt(id);
}

void PhysicsWorld::RemoveCollider(ColliderId colliderId)
{
    if (!m->IsLive(colliderId, "RemoveCollider"))
        return;
    const int id = static_cast<int>(colliderId.index);
    ColliderHot& h = m->hot[static_cast<size_t>(id)];
    ColliderCold& c = m->cold[static_cast<size_t>(id)];
    // While the flags still tell which tree holds the leaf.
    m->RemoveLeaf(id);
    int body = h.body;
    if (body >= 0)
    {
        auto& list = m->bodies[static_cast<size_t>(body)].colliders;
        list.erase(std::remove(list.begin(), list.end(), id), list.end());
        m->attached.erase(std::remove(m->attached.begin(), m->attached.end(), id), m->attached.end());
    }
    // Without CF_ALIVE the next call drops the static object, and a leftover entry in pending is
    // skipped by Flush.
    h.flags = 0;
    m->UpdateStaticObject(id);
    if (body >= 0)
        m->RebuildCompound(body); // before the shape can go
    // By now neither the static object nor the body's compound should hold the shape, so the
    // reference can go back to the cache.
    if (c.btShape)
        m->shapes.Release(c.key);
    c = ColliderCold{};
    const uint16_t generation = h.generation;
    h = ColliderHot{};
    h.generation = NextGeneration(generation); // every id of the removed collider is stale now
    m->freeColliders.push_back(id);
}

void PhysicsWorld::SetColliderPose(ColliderId colliderId, Vec3 position, Quat rotation, Vec3 scale)
{
    if (!m->IsLive(colliderId, "SetColliderPose"))
        return;
    const int id = static_cast<int>(colliderId.index);
    ColliderHot& h = m->hot[static_cast<size_t>(id)];
    ColliderCold& c = m->cold[static_cast<size_t>(id)];
    // Stored rotations are normalized too, so the comparisons below are between like values.
    rotation = rotation.Normalized();
    if (h.body >= 0)
    {
        btTransform inverse = m->BodyTransform(h.body).inverse();
        Vec3 localPosition = FromBt(inverse * ToBt(position));
        Quat localRotation = (FromBt(inverse.getRotation()) * rotation).Normalized();
        // Children of a moving body report a change every step although they
        // sit still on it; only a real move must rebuild the body's shape.
        const float eps = 1e-5f;
        // The absolute value is there because q and -q are the same turn. The dot product is the
        // cosine of half the angle, so turns under about half a degree count as still. The stored
        // pose is left alone then, so a slow drift adds up until it passes the limit.
        bool moved = (localPosition - c.localPosition).SqrLength() > eps * eps ||
                     std::fabs(Quat::Dot(localRotation, c.localRotation)) < 1.0f - eps || !(scale == c.scale);
        if (!moved)
            return;
        c.localPosition = localPosition;
        c.localRotation = localRotation;
        c.scale = scale;
        // Sets the world pose and leaf; the compound is rebuilt afterwards because the child's
        // place on the body changed even if its shape did not.
        m->PlaceCollider(id);
        if (!h.IsTrigger())
            m->RebuildCompound(h.body);
        return;
    }
    // A static collider's transform reports every change, also one that ends where it began.
    if (position == c.position && rotation == c.rotation && scale == c.scale && !(h.flags & CF_PENDING))
        return;
    // Reached only for a real change or a pending collider. Placing on every report would raise
    // staticVersion each time and throw away the cached lists of static leaves.
    c.position = position;
    c.rotation = rotation;
    c.scale = scale;
    m->PlaceCollider(id);
}

void PhysicsWorld::SetColliderShape(ColliderId colliderId, const ColliderShape& shape)
{
    if (!m->IsLive(colliderId, "SetColliderShape"))
        return;
    const int id = static_cast<int>(colliderId.index);
    // Only the local shape is stored; PlaceCollider derives the world shape, the cache key and the
    // leaf's box from it.
    m->cold[static_cast<size_t>(id)].shape = shape;
    m->PlaceCollider(id);
    const ColliderHot& h = m->hot[static_cast<size_t>(id)];
    if (h.body >= 0 && !h.IsTrigger())
        m->RebuildCompound(h.body); // a new centre moves the child even when its size stays
}

void PhysicsWorld::SetColliderEnabled(ColliderId colliderId, bool enabled)
{
    if (!m->IsLive(colliderId, "SetColliderEnabled"))
        return;
    const int id = static_cast<int>(colliderId.index);
    ColliderHot& h = m->hot[static_cast<size_t>(id)];
    if (((h.flags & CF_ENABLED) != 0) == enabled)
        return;
    if (enabled)
    {
        h.flags |= CF_ENABLED;
        // A collider disabled on a moving body may have been left behind. Its pose has to be
        // current before the leaf and the compound are made from it.
        m->Freshen(id);
    }
    else
        h.flags &= static_cast<uint8_t>(~CF_ENABLED);
    // Out of the trees while disabled: a field's cut tiles would otherwise fill every walk.
    if (!enabled)
        m->RemoveLeaf(id);
    else if (!h.leaf && !(h.flags & CF_PENDING))
    {
        // One disabled and enabled again before a flush is still in the list, so it is not queued
        // twice.
        h.flags |= CF_PENDING;
        m->pending.push_back(id);
    }
    if (h.body >= 0)
    {
        // Triggers are no part of the compound, so their switch leaves it as it is.
        if (!h.IsTrigger())
            m->RebuildCompound(h.body);
    }
    else
    {
        m->UpdateStaticObject(id);
    }
}

void PhysicsWorld::SetColliderTrigger(ColliderId colliderId, bool isTrigger)
{
    if (!m->IsLive(colliderId, "SetColliderTrigger"))
        return;
    const int id = static_cast<int>(colliderId.index);
    ColliderHot& h = m->hot[static_cast<size_t>(id)];
    // A collider that already has the wanted kind costs no rebuild.
    if (h.IsTrigger() == isTrigger)
        return;
    if (isTrigger)
        h.flags |= CF_TRIGGER;
    else
        h.flags &= static_cast<uint8_t>(~CF_TRIGGER);
    // Rebuilt in both directions, as the collider either joins or leaves the solids. Its leaf
    // stays, because the trees hold triggers as well.
    if (h.body >= 0)
        m->RebuildCompound(h.body);
    else
        m->UpdateStaticObject(id);
}

void PhysicsWorld::SetColliderLayer(ColliderId colliderId, int layer)
{
    if (!m->IsLive(colliderId, "SetColliderLayer"))
        return;
    const int id = static_cast<int>(colliderId.index);
    // The layer lives only in the record, so no tree or world object needs an update.
    m->hot[static_cast<size_t>(id)].layer = static_cast<uint8_t>(std::clamp(layer, 0, 31));
}

void PhysicsWorld::SetColliderBody(ColliderId colliderId, BodyId bodyId)
{
    if (!m->IsLive(colliderId, "SetColliderBody"))
        return;
    const int id = static_cast<int>(colliderId.index);
    // A stale body id leaves the present attachment untouched; only a null id detaches.
    if (!bodyId.IsNull() && !m->IsLive(bodyId, "SetColliderBody"))
        return;
    const int body = bodyId.IsNull() ? -1 : static_cast<int>(bodyId.index);
    m->SetAttached(id, body);
    m->PlaceCollider(id);
}

BodyId PhysicsWorld::ColliderBody(ColliderId colliderId) const
{
    if (!m->IsLive(colliderId, "ColliderBody"))
        return {};
    const int id = static_cast<int>(colliderId.index);
    const int body = m->hot[static_cast<size_t>(id)].body;
    // A null id stands for a static collider as well as for a stale id.
    return body < 0 ? BodyId{} : m->BodyIdAt(body);
}
bool PhysicsWorld::ColliderEnabled(ColliderId colliderId) const
{
    if (!m->IsLive(colliderId, "ColliderEnabled"))
        return false;
    const int id = static_cast<int>(colliderId.index);
    return (m->hot[static_cast<size_t>(id)].flags & CF_ENABLED) != 0;
}
bool PhysicsWorld::ColliderIsTrigger(ColliderId colliderId) const
{
    if (!m->IsLive(colliderId, "ColliderIsTrigger"))
        return false;
    const int id = static_cast<int>(colliderId.index);
    return m->hot[static_cast<size_t>(id)].IsTrigger();
}
int PhysicsWorld::ColliderLayer(ColliderId colliderId) const
{
    // The answer for a stale id is also a valid layer, so it does not tell the two apart.
    if (!m->IsLive(colliderId, "ColliderLayer"))
        return 0;
    const int id = static_cast<int>(colliderId.index);
    return m->hot[static_cast<size_t>(id)].layer;
}
void* PhysicsWorld::ColliderUser(ColliderId colliderId) const
{
    if (!m->IsLive(colliderId, "ColliderUser"))
        return nullptr;
    const int id = static_cast<int>(colliderId.index);
    return m->hot[static_cast<size_t>(id)].user;
}
const ColliderShape& PhysicsWorld::ColliderLocalShape(ColliderId colliderId) const
{
    if (!m->IsLive(colliderId, "ColliderLocalShape"))
        return NO_COLLIDER_SHAPE;
    const int id = static_cast<int>(colliderId.index);
    // The reference points into a vector that AddCollider may grow: copy the shape if it must
    // outlast such a call.
    return m->cold[static_cast<size_t>(id)].shape;
}
const WorldShape& PhysicsWorld::ColliderWorldShape(ColliderId colliderId) const
{
    if (!m->IsLive(colliderId, "ColliderWorldShape"))
        return NO_WORLD_SHAPE;
    const int id = static_cast<int>(colliderId.index);
    // Even this const getter may place the collider anew, since a disabled one on a moved body is
    // brought up to date only when asked for.
    m->Freshen(id);
    return m->hot[static_cast<size_t>(id)].shape;
}

Bounds PhysicsWorld::ColliderBounds(ColliderId colliderId) const
{
    if (!m->IsLive(colliderId, "ColliderBounds"))
        return {};
    const int id = static_cast<int>(colliderId.index);
    m->Freshen(id);
    const WorldShape& s = m->hot[static_cast<size_t>(id)].shape;
    // The exact box of the shape, not the leaf's, which may be grown by the margin.
    return {s.center, s.Extent()};
}

size_t PhysicsWorld::ColliderCount() const
{
    // Slots are reused and not erased, so ten slots with three free make seven colliders. Disabled
    // and pending ones count too.
    return m->hot.size() - m->freeColliders.size();
}

size_t PhysicsWorld::BodyCount() const
{
    // Counted in the same way, from the body slots and their free list.
    return m->bodies.size() - m->freeBodies.size();
}

} // namespace Platform
