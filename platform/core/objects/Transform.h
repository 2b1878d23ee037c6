#pragma once
#include "platform/core/objects/Component.h"
#include "platform/math/Mat4.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

#include <string_view>
#include <vector>

namespace Platform
{

/// Position, rotation and scale of a scene object, local to its parent, and the
/// hierarchy itself. Every scene object has exactly one, created with it.
/// World values are computed on demand by walking up the parents (hierarchies
/// here are a few levels deep).
class Transform : public Component
{
public:
    Transform() = default;
    /// The hierarchy links are the engine's: a transform is never copied.
    Transform(const Transform&) = delete;

    Vec3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vec3 p);
    Quat LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(Quat q);
    Vec3 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vec3 s);
    Vec3 LocalEulerAngles() const { return m_localRotation.EulerAngles(); }
    /// Takes another transform's local position, rotation and scale bit for bit (template copies).
    void CopyLocalPose(const Transform& from);
    void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Quat::Euler(deg)); }

    /// World position.
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    /// World rotation.
    Quat Rotation() const;
    void SetRotation(Quat world);
    void SetPositionAndRotation(Vec3 world, Quat rotation);
    /// World scale, ignoring any skew from rotated non-uniform parents.
    Vec3 LossyScale() const;
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }

    /// Turns about `axis` given in this transform's own (local) axes by `degrees`.
    void Rotate(Vec3 axis, float degrees);
    /// Turns so that forward points at `worldTarget`, with `up` as the up hint.
    void LookAt(Vec3 worldTarget, Vec3 up = Vec3::Up());

    Mat4 LocalToWorldMatrix() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }

    Transform* Parent() const { return m_parent; }
    /// Re-parents; with worldPositionStays the world placement is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const { return m_children[static_cast<size_t>(index)]; }
    const std::vector<Transform*>& Children() const { return m_children; }
    /// Room for `count` children before the list grows (a hierarchy built at once).
    void ReserveChildren(size_t count) { m_children.reserve(count); }
    /// The child with that name, or a path of names separated by "/"; nullptr if none.
    Transform* Find(std::string_view path) const;
    /// The topmost transform of this hierarchy.
    Transform* Root();

    /// Set by any change of this transform or an ancestor; cleared by whoever watches it.
    bool HasChanged() const { return m_hasChanged; }
    void ClearChanged()
    {
        m_hasChanged = false;
        Unmark();
    }
    /// Engine systems that mirror transforms (physics) ask to be told of changes:
    /// a watched transform is queued in Engine::ChangedTransforms() once until taken.
    void SetWatched(bool watched)
    {
        m_watched = watched;
        if (watched && !m_queued)
            Unmark();
    }

private:
    friend class GameObject;
    friend class Engine;
    friend class TransformChangeQueue;
    void MarkChanged();
    /// This transform, or one below it, is no longer marked (or queued, if watched).
    void Unmark()
    {
        for (Transform* t = this; t && t->m_subtreeMarked; t = t->m_parent)
            t->m_subtreeMarked = false;
    }

    Vec3 m_localPosition;
    Quat m_localRotation;
    Vec3 m_localScale = Vec3::One();
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    bool m_hasChanged = true;
    bool m_watched = false;
    bool m_queued = false;
    bool m_subtreeMarked = false; ///< it and all below it are marked, and queued if watched
    int m_queueIndex = -1;
};

} // namespace Platform
