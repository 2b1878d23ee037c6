#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/objects/Component.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/PhysicsId.h"

namespace Platform
{

/// A rigid body: the colliders on its object and below it (up to the next
/// Rigidbody) move with it. Dynamic bodies fall and collide; kinematic ones
/// move only when told and push dynamic ones. After each physics step the
/// engine writes the body's pose to its transform.
/// Scene data: "m_mass" (1), "m_drag" (0), "m_angularDrag" (0.05),
/// "m_useGravity" (true), "m_isKinematic" (false), "m_freezeRotation" (false).
class Rigidbody : public Component
{
public:
    void Awake() override;
    void OnDestroy() override;
    Rigidbody* AsRigidbody() override { return this; }

    /// Linear velocity, world units per second. Setting it on a kinematic body does nothing.
    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);
    /// Spin, radians per second about each world axis.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 velocity);
    /// Impulse and VelocityChange change the velocity at once; Force and
    /// Acceleration act over the next physics step. Kinematic bodies ignore forces.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// Moves the body to `position` in the next physics step; a kinematic body
    /// sweeps there, pushing dynamic bodies out of its way.
    void MovePosition(Vec3 position);
    /// Turns the body to `rotation` in the next physics step.
    void MoveRotation(Quat rotation);
    /// The body's pose in the physics world (its transform's after each step).
    Vec3 Position() const;
    Quat Rotation() const;

    float Mass() const { return m_mass; }
    void SetMass(float mass);
    bool IsKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool kinematic);
    bool UseGravity() const { return m_useGravity; }
    void SetUseGravity(bool useGravity);
    bool FreezeRotation() const { return m_freezeRotation; }
    void SetFreezeRotation(bool freeze);
    float Drag() const { return m_drag; }
    void SetDrag(float drag);

    /// The id in the physics world while registered, else null (engine internals).
    BodyId WorldId() const { return m_worldId; }
    void SetWorldId(BodyId id) { m_worldId = id; }
    /// Whether the body is registered in the physics world.
    bool InWorld() const { return !m_worldId.IsNull(); }

    static void Describe(TypeBuilder<Rigidbody>& t);

private:
    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    bool m_freezeRotation = false;
    BodyId m_worldId;
};

} // namespace Platform
