#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/objects/Component.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace Platform
{

/// An agent that plans a path over the navigation mesh to its destination and
/// steers along it (Detour's crowd: agents avoid each other). It advances once
/// per physics step, before the physics simulation. With position update on it
/// moves its object; with it off only NextPosition advances and the code moves
/// the object (a mower's body follows its agent). With rotation update on it
/// turns its object toward the way it is heading, at most AngularSpeed degrees per second.
/// Scene data: "m_speed" (3.5), "m_angularSpeed" (120), "m_acceleration" (8),
/// "m_stoppingDistance" (0), "m_radius" (0.5), "m_height" (2),
/// "m_updatePosition" (true), "m_updateRotation" (true),
/// "m_obstacleAvoidanceType" ("GoodQuality"), "m_avoidanceRange" (0: twelve radii).
class NavMeshAgent : public Component
{
public:
    /// The avoidance range without one set, in the agent's radii.
    static constexpr float DEFAULT_AVOIDANCE_RADII = 12.0f;

    /// How many ways round the others an agent tries each step (Detour's adaptive sampling at four
    /// rising costs), or none: it then only keeps its distance. Either way only while another agent
    /// is within its reach; alone it keeps to its path.
    enum class ObstacleAvoidance : int32_t
    {
        None,
        LowQuality,
        MediumQuality,
        GoodQuality,
        HighQuality,
    };

    void Awake() override;
    void OnDestroy() override;

    /// Plans a path to the point of the mesh nearest `target`; false when no mesh is near it.
    bool SetDestination(Vec3 target);
    /// The destination as snapped to the mesh (the agent's position before any was set).
    Vec3 Destination() const { return m_destination; }
    bool HasPath() const { return m_hasPath; }
    /// The agent's simulated position after the last step.
    Vec3 NextPosition() const { return m_nextPosition; }
    /// The rotation the agent turns toward its way, after the last step: the object's with rotation
    /// update on, else the agent's own (a mower's body turns to it, as it moves to NextPosition).
    Quat NextRotation() const { return m_nextRotation; }
    /// The agent's current velocity, world units per second.
    Vec3 Velocity() const { return m_velocity; }
    /// Distance left along the path's next corners (an estimate beyond four corners); 0 without a path.
    float RemainingDistance() const { return m_remainingDistance; }
    /// Places the agent at the mesh point nearest `position`, dropping its path.
    bool Warp(Vec3 position);
    /// Stops and forgets the path.
    void ResetPath();
    /// Whether the agent stands on the navigation mesh (false before the mesh exists).
    bool IsOnNavMesh() const { return m_crowdIndex >= 0; }

    bool UpdatePosition() const { return m_updatePosition; }
    void SetUpdatePosition(bool update) { m_updatePosition = update; }
    bool UpdateRotation() const { return m_updateRotation; }
    void SetUpdateRotation(bool update) { m_updateRotation = update; }
    float Speed() const { return m_speed; }
    void SetSpeed(float speed);
    float AngularSpeed() const { return m_angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond) { m_angularSpeed = degreesPerSecond; }
    float Acceleration() const { return m_acceleration; }
    void SetAcceleration(float acceleration);
    float StoppingDistance() const { return m_stoppingDistance; }
    void SetStoppingDistance(float distance) { m_stoppingDistance = distance; }
    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    float Height() const { return m_height; }
    ObstacleAvoidance ObstacleAvoidanceType() const { return m_obstacleAvoidanceType; }
    void SetObstacleAvoidanceType(ObstacleAvoidance type);
    /// How near another agent comes before this one steers round it and keeps its distance, in world
    /// units (walls within it are kept off too); twelve radii when 0 or less.
    float AvoidanceRange() const;
    void SetAvoidanceRange(float range);

    static void Describe(TypeBuilder<NavMeshAgent>& t);

private:
    friend class NavigationSystem;
    float m_speed = 3.5f;
    float m_angularSpeed = 120.0f;
    float m_acceleration = 8.0f;
    float m_stoppingDistance = 0.0f;
    float m_radius = 0.5f;
    float m_height = 2.0f;
    bool m_updatePosition = true;
    bool m_updateRotation = true;
    ObstacleAvoidance m_obstacleAvoidanceType = ObstacleAvoidance::GoodQuality;
    float m_avoidanceRange = 0.0f;

    int m_crowdIndex = -1; ///< slot in the crowd, -1 while off the mesh
    bool m_registered = false;
    bool m_hasPath = false;
    bool m_pendingDestination = false; ///< set before the agent reached the mesh
    bool m_warnedOffMesh = false;
    bool m_avoiding = false; ///< another agent is within reach: the crowd works out a way round
    Vec3 m_destination;
    Vec3 m_requested; ///< the destination as given, before snapping
    Vec3 m_nextPosition;
    Quat m_nextRotation;
    Vec3 m_velocity;
    float m_remainingDistance = 0.0f;
    /// The last destination looked up on the mesh and where it landed: a mower asks
    /// for the same place every step, and the lookup is the dearest part of asking.
    struct SnappedDestination
    {
        uint64_t mesh = 0; ///< the mesh's build number (0: none)
        Vec3 asked;
        Vec3 extents;
        Vec3 snapped;
        uint32_t polygon = 0;
    } m_lastSnap;
};

} // namespace Platform
