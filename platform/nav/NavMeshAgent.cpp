/*
 * Connects the agent component to the shared navigation system, which does the planning and
 * moving. The agent joins in Awake and leaves in OnDestroy; in between, path requests are passed
 * on, and setters store their value before telling the system to update its parameters.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/nav/NavigationSystem.h"

namespace Platform
{

void NavMeshAgent::Describe(TypeBuilder<NavMeshAgent>& t)
{
    t.Field("m_speed", &NavMeshAgent::m_speed);
    t.Field("m_angularSpeed", &NavMeshAgent::m_angularSpeed);
    t.Field("m_acceleration", &NavMeshAgent::m_acceleration);
    t.Field("m_stoppingDistance", &NavMeshAgent::m_stoppingDistance);
    t.Field("m_radius", &NavMeshAgent::m_radius);
    t.Field("m_height", &NavMeshAgent::m_height);
    t.Field("m_updatePosition", &NavMeshAgent::m_updatePosition);
    t.Field("m_updateRotation", &NavMeshAgent::m_updateRotation);
    // The names follow the order of the enum's values, so a new level has to be inserted at the
    // same place in both.
    t.Field("m_obstacleAvoidanceType", &NavMeshAgent::m_obstacleAvoidanceType)
        .EnumNames({"None", "LowQuality", "MediumQuality", "GoodQuality", "HighQuality"});
    t.Field("m_avoidanceRange", &NavMeshAgent::m_avoidanceRange);
}

float NavMeshAgent::AvoidanceRange() const
{
    // With radius 0.5 and no range set this gives 6 units, and a later SetRadius(1) raises it to
    // 12.
    return m_avoidanceRange > 0.0f ? m_avoidanceRange : m_radius * DEFAULT_AVOIDANCE_RADII;
}

void NavMeshAgent::SetAvoidanceRange(float range)
{
    // Stored as given: 0 or less brings back the default based on the radius.
    m_avoidanceRange = range;
    NavigationSystem::Get().UpdateParameters(*this);
}

void NavMeshAgent::Awake()
{
    NavigationSystem::Get().AddAgent(*this);
}

void NavMeshAgent::OnDestroy()
{
    // The system was handed a reference to this object, so it has to let go before the object is
    // gone.
    NavigationSystem::Get().RemoveAgent(*this);
}

bool NavMeshAgent::SetDestination(Vec3 target)
{
    return NavigationSystem::Get().RequestDestination(*this, target);
}

bool NavMeshAgent::Warp(Vec3 position)
{
    return NavigationSystem::Get().Warp(*this, position);
}

void NavMeshAgent::ResetPath()
{
    NavigationSystem::Get().ResetPath(*this);
}

void NavMeshAgent::SetSpeed(float speed)
{
    m_speed = speed;
    NavigationSystem::Get().UpdateParameters(*this);
}

void NavMeshAgent::SetAcceleration(float acceleration)
{
    m_acceleration = acceleration;
    NavigationSystem::Get().UpdateParameters(*this);
}

void NavMeshAgent::SetObstacleAvoidanceType(ObstacleAvoidance type)
{
    m_obstacleAvoidanceType = type;
    NavigationSystem::Get().UpdateParameters(*this);
}

void NavMeshAgent::SetRadius(float radius)
{
    m_radius = radius;
    NavigationSystem::Get().UpdateParameters(*this);
}

} // namespace Platform
