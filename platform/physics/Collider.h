#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/objects/Component.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsId.h"

namespace Platform
{

class Rigidbody;

/// The base of the box, sphere and capsule colliders. A collider belongs to the
/// nearest Rigidbody on its own object or above it (a blade below a mower's
/// root); without one it is static. Trigger colliders report overlaps through
/// OnTriggerStay instead of colliding. Scene data: "m_isTrigger", "m_enabled", "m_center".
class Collider : public Component
{
public:
    void Awake() override;
    void OnDestroy() override;
    Collider* AsCollider() override { return this; }

    bool IsTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool isTrigger);
    /// Centre of the shape in the object's own space.
    Vec3 Center() const { return m_center; }
    /// The Rigidbody this collider belongs to, or nullptr for a static collider.
    Rigidbody* AttachedRigidbody() const;
    /// The world-aligned box around the collider as placed now.
    Bounds GetBounds() const;
    /// The point of the collider nearest to `position` (the position itself when inside).
    Vec3 ClosestPoint(Vec3 position) const;

    /// The shape in the object's space, before scale.
    virtual ColliderShape Shape() const = 0;

protected:
    /// SetEnabled switches the collider in the world at once: a disabled
    /// collider reports nothing and is hit by nothing.
    void OnEnabledChanged() override;

public:
    /// The id in the physics world while registered, else null (engine internals).
    ColliderId WorldId() const { return m_worldId; }
    void SetWorldId(ColliderId id) { m_worldId = id; }
    /// Whether the collider is registered in the physics world.
    bool InWorld() const { return !m_worldId.IsNull(); }

    static void Describe(TypeBuilder<Collider>& t);

protected:
    /// Subclasses call this after changing their size.
    void ShapeChanged();

    bool m_isTrigger = false;
    bool m_enabled = true; ///< from scene data, applied when the collider wakes
    Vec3 m_center;

private:
    ColliderId m_worldId;
};

} // namespace Platform
