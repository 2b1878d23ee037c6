/*
 * Stores a pose relative to the parent and works out world values by climbing the parent chain on
 * each call, so a moved parent needs no update of its children's poses. World setters first
 * convert into the parent's space. Each pose change ends in MarkChanged, which flags the subtree
 * and queues its watched transforms with the engine.
 */
#include "platform/core/objects/Transform.h"

#include "platform/core/engine/Engine.h"

#include <algorithm>

namespace Platform
{

void Transform::MarkChanged()
{
    // A body's write-back marks it every step: its children that are marked and queued already
    // would learn nothing, and there are a mower's worth of them.
    if (m_subtreeMarked)
        return;
    m_hasChanged = true;
    if (m_watched && !m_queued && Engine::Exists())
    {
        m_queued = true;
        Engine::Current().ChangedTransforms().Queue(*this);
    }
    // True when another call would have nothing to do: an unwatched transform needs no queue
    // entry, a watched one must be in the queue. One marked while no engine exists stays false, as
    // do its ancestors reached by this walk, so a later call tries again.
    bool marked = !m_watched || m_queued;
    for (Transform* child : m_children)
    {
        child->MarkChanged();
        marked = marked && child->m_subtreeMarked;
    }
    m_subtreeMarked = marked;
}

void Transform::CopyLocalPose(const Transform& from)
{
    m_localPosition = from.m_localPosition;
    m_localRotation = from.m_localRotation;
    m_localScale = from.m_localScale;
    MarkChanged();
}

void Transform::SetLocalPosition(Vec3 p)
{
    m_localPosition = p;
    MarkChanged();
}

void Transform::SetLocalRotation(Quat q)
{
    // Normalized on the way in, so rounding does not build up over repeated Rotate calls.
    m_localRotation = q.Normalized();
    MarkChanged();
}

void Transform::SetLocalScale(Vec3 s)
{
    m_localScale = s;
    MarkChanged();
}

Vec3 Transform::Position() const
{
    if (!m_parent)
        return m_localPosition;
    return m_parent->TransformPoint(m_localPosition);
}

void Transform::SetPosition(Vec3 world)
{
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(world) : world);
}

Quat Transform::Rotation() const
{
    if (!m_parent)
        return m_localRotation;
    // The parent's rotation stands on the left: the local one applies first.
    return (m_parent->Rotation() * m_localRotation).Normalized();
}

void Transform::SetRotation(Quat world)
{
    // Cancels the parent's rotation: parent * (inverse parent * world) gives world back in
    // Rotation().
    SetLocalRotation(m_parent ? m_parent->Rotation().Inverse() * world : world);
}

void Transform::SetPositionAndRotation(Vec3 world, Quat rotation)
{
    // Writes both fields directly instead of calling two setters, so the subtree is marked once.
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(world) : world;
    m_localRotation = (m_parent ? m_parent->Rotation().Inverse() * rotation : rotation).Normalized();
    MarkChanged();
}

Vec3 Transform::LossyScale() const
{
    if (!m_parent)
        return m_localScale;
    // Multiplied axis by axis: a parent's 2 and a local 3 give 6. Rotations between the levels
    // play no part.
    return Vec3::Scale(m_parent->LossyScale(), m_localScale);
}

void Transform::Rotate(Vec3 axis, float degrees)
{
    // Multiplying on the right makes the axis one of the transform's own space, not the parent's.
    SetLocalRotation(m_localRotation * Quat::AngleAxis(degrees, axis));
}

void Transform::LookAt(Vec3 worldTarget, Vec3 up)
{
    Vec3 dir = worldTarget - Position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (dir.SqrLength() < 1e-12f)
        return;
    SetRotation(Quat::LookRotation(dir, up));
}

Mat4 Transform::LocalToWorldMatrix() const
{
    Mat4 local = Mat4::TRS(m_localPosition, m_localRotation, m_localScale);
    return m_parent ? m_parent->LocalToWorldMatrix() * local : local;
}

Vec3 Transform::TransformPoint(Vec3 local) const
{
    // Scale, then rotation, then offset: local x = 1 with scale 2, no rotation and position 5
    // gives 7 in the parent's space.
    Vec3 p = m_localRotation * Vec3::Scale(m_localScale, local) + m_localPosition;
    return m_parent ? m_parent->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const
{
    // Undoes TransformPoint in reverse, outermost ancestor first: 7 less position 5 is 2, divided
    // by scale 2 is 1.
    Vec3 p = m_parent ? m_parent->InverseTransformPoint(world) : world;
    Vec3 unrotated = m_localRotation.Inverse() * (p - m_localPosition);
    // An axis scaled to zero has no inverse; it yields 0 rather than infinity or NaN.
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(unrotated.x, m_localScale.x), safeDiv(unrotated.y, m_localScale.y),
            safeDiv(unrotated.z, m_localScale.z)};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    if (parent == m_parent || parent == this)
        return;
    for (Transform* p = parent; p; p = p->m_parent)
        if (p == this)
            return; // would make a cycle
    // Only a move that keeps the world placement needs it (a fresh object under its parent does not).
    Vec3 worldPos;
    Quat worldRot;
    Vec3 worldScale;
    if (worldPositionStays)
    {
        // Read while the old parent is still linked, because these calls climb through m_parent.
        worldPos = Position();
        worldRot = Rotation();
        worldScale = LossyScale();
    }
    if (m_parent)
    {
        auto& siblings = m_parent->m_children;
        // Keeps the order of the remaining siblings, which ChildAt and Find go by.
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    m_parent = parent;
    if (parent)
    {
        parent->m_children.push_back(this);
        // The parent's subtree mark was worked out without this child.
        parent->Unmark();
    }
    if (worldPositionStays)
    {
        m_localPosition = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
        m_localRotation = (parent ? parent->Rotation().Inverse() * worldRot : worldRot).Normalized();
        // A world scale of 6 under a parent scale of 2 becomes a local 3. With no parent, dividing
        // by one keeps the world scale.
        Vec3 ps = parent ? parent->LossyScale() : Vec3::One();
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        m_localScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                        safeDiv(worldScale.z, ps.z)};
    }
    // The cached active state depends on the parent, so a move can flip it for the whole subtree.
    GetGameObject().RefreshActiveInHierarchy(parent ? parent->GetGameObject().ActiveInHierarchy() : true);
    MarkChanged();
}

Transform* Transform::Find(std::string_view path) const
{
    const Transform* current = this;
    while (!path.empty())
    {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        // "B/C" is split into name "B" and remaining path "C"; doubled or trailing slashes give
        // empty names, which are skipped.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (name.empty())
            continue;
        const Transform* next = nullptr;
        for (const Transform* child : current->m_children)
            if (!child->GetGameObject().IsDestroying() && child->GetGameObject().Name() == name)
            {
                // The first child with the name is taken for good: if the rest of the path fails
                // below it, a sibling of the same name is not tried.
                next = child;
                break;
            }
        if (!next)
            return nullptr;
        current = next;
    }
    // An empty path, or one of slashes alone, never leaves this transform and counts as not found.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

Transform* Transform::Root()
{
    Transform* t = this;
    while (t->m_parent)
        t = t->m_parent;
    return t;
}

} // namespace Platform
