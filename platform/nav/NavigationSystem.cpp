// [SECTION] The mesh: build from the scene's colliders
// [SECTION] The crowd: agents, destinations, the step
#include "platform/nav/NavigationSystem.h"

#include "platform/core/engine/Engine.h"
#include "platform/core/runtime/Log.h"
#include "platform/math/Quat.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Platform
{

namespace
{
// Upper limit on agents in the crowd at once. Further agents stay registered but are not placed,
// and get a warning.
constexpr int MAX_AGENTS = 64;

Vec3 V(const float* f)
{
    return {f[0], f[1], f[2]};
}
} // namespace

void NavigationSystem::CrowdDeleter::operator()(dtCrowd* crowd) const
{
    dtFreeCrowd(crowd);
}

NavigationSystem& NavigationSystem::Get()
{
    return Engine::Current().GetSystem<NavigationSystem>();
}

NavigationSystem::NavigationSystem() = default;
NavigationSystem::~NavigationSystem() = default;

// ---------------------------------------------------------------------------
// [SECTION] The mesh: build from the scene's colliders
// ---------------------------------------------------------------------------

bool NavigationSystem::Build()
{
    // Set before anything can fail, so that FixedStep does not repeat a failed build at every
    // step. SceneUnloading clears it.
    m_buildTried = true;
    Engine& engine = Engine::Current();
    NavMeshSurface* surface = nullptr;
    // The first active object that has a surface wins. Without one, the default settings and all
    // layers apply, so a scene with agents alone still gets a mesh.
    engine.ForEachObject(
        [&](GameObject& o)
        {
            if (!surface && o.ActiveInHierarchy())
                surface = o.GetComponent<NavMeshSurface>();
        });
    m_settings = surface ? surface->Settings() : NavMeshSettings{};
    uint32_t layers = surface ? surface->LayerMask() : 0xffffffffu;

    PhysicsSystem& physics = PhysicsSystem::Get();
    // Brings the physics world up to date with the transforms before the world shapes are read
    // below; otherwise the mesh could be built from old positions.
    physics.SyncTransforms();
    PhysicsWorld& world = physics.World();
    NavMeshBuilder builder;
    engine.ForEachObject(
        [&](GameObject& o)
        {
            // Each bit of the mask stands for one layer. A mask of 5 (binary 101) lets layers 0
            // and 2 through.
            if (!o.ActiveInHierarchy() || !((layers >> o.Layer()) & 1u))
                return;
            for (Collider* c : o.GetComponents<Collider>())
            {
                ColliderId id = c->WorldId();
                // Only what stands still counts: triggers and colliders of bodies are left out.
                if (!c->InWorld() || c->IsTrigger() || !c->Enabled() || !world.ColliderBody(id).IsNull())
                    continue;
                const WorldShape& s = world.ColliderWorldShape(id);
                Vec3 half = s.half;
                // The builder takes only boxes, so round shapes are replaced by the box that
                // encloses them. A capsule is longer along its own axis: with radius 0.5, half.y
                // 1.0 and direction 1, the half extents become (0.5, 1.5, 0.5).
                if (s.kind == ShapeKind::Sphere)
                    half = {s.Radius(), s.Radius(), s.Radius()};
                else if (s.kind == ShapeKind::Capsule)
                {
                    half = {s.Radius(), s.Radius(), s.Radius()};
                    float along = s.half.y + s.Radius();
                    (s.direction == 0 ? half.x : (s.direction == 1 ? half.y : half.z)) = along;
                }
                bool obstacle = o.GetComponentInParent<NavMeshObstacle>() != nullptr;
                builder.AddBox(s.center, s.axis, half, !obstacle);
            }
        });

    // Agents must leave the old crowd before a new mesh replaces the one it runs on. Those with a
    // path keep their destination as pending, and PlaceAgent asks for it again below.
    DropMesh();
    std::string error;
    const std::vector<unsigned char>& tile = m_cache.Tile(builder, m_settings, error);
    if (!tile.empty())
        m_mesh = NavMeshData::FromTileData(tile, error);
    // Counts failed builds too. Destinations snapped on an earlier mesh carry the older number, so
    // RequestDestination no longer accepts their polygon references.
    ++m_meshBuild;
    if (!m_mesh)
    {
        Log::Warning("navigation mesh not built: " + error);
        return false;
    }
    CreateCrowd();
    for (NavMeshAgent* a : m_agents)
    {
        // Gives agents that could not be placed before another try on the new mesh, and lets them
        // warn again if that fails.
        a->m_warnedOffMesh = false;
        if (a->IsActiveAndEnabled())
            PlaceAgent(*a, a->GetTransform().Position());
    }
    return m_crowd != nullptr;
}

// The order matters: agents are taken out while the crowd still exists, and the crowd goes before
// the mesh it was initialised with.
void NavigationSystem::DropMesh()
{
    for (NavMeshAgent* a : m_agents)
        UnplaceAgent(*a);
    m_crowd.reset();
    m_mesh.reset();
}

void NavigationSystem::SceneLoaded(int sceneId)
{
    (void)sceneId;
    // Registered agents are reason enough to build, even when no object has a surface.
    bool wanted = !m_agents.empty();
    Engine::Current().ForEachObject(
        [&](GameObject& o)
        {
            if (!wanted && o.ActiveInHierarchy() && o.GetComponent<NavMeshSurface>())
                wanted = true;
        });
    if (wanted)
        Build();
}

void NavigationSystem::SceneUnloading(int sceneId)
{
    (void)sceneId;
    // The mesh belongs to the scene's ground; the next scene builds its own.
    DropMesh();
    // Lets FixedStep build once more for a scene that is made in code and never reports a load.
    m_buildTried = false;
}

bool NavigationSystem::SamplePosition(Vec3 source, float maxDistance, Vec3& hit) const
{
    if (!m_mesh)
        return false;
    Vec3 nearest;
    if (!m_mesh->Nearest(source, {maxDistance, maxDistance, maxDistance}, nearest))
        return false;
    // The search box reaches further at its corners than the allowed distance. With maxDistance 1,
    // a point offset by (0.8, 0.8, 0) is inside the box but about 1.13 away, so it is rejected
    // here.
    if (Vec3::Distance(nearest, source) > maxDistance)
        return false;
    hit = nearest;
    return true;
}

// ---------------------------------------------------------------------------
// [SECTION] The crowd: agents, destinations, the step
// ---------------------------------------------------------------------------

void NavigationSystem::CreateCrowd()
{
    // The crowd is initialised for the largest agent it must hold, so it takes the greatest radius
    // among the settings and the registered agents.
    float maxRadius = m_settings.agentRadius;
    for (NavMeshAgent* a : m_agents)
        maxRadius = std::max(maxRadius, a->Radius());
    m_crowd.reset(dtAllocCrowd());
    if (!m_crowd || !m_crowd->init(MAX_AGENTS, maxRadius, m_mesh->Mesh()))
    {
        Log::Error("navigation crowd could not be created");
        // Without a crowd, PlaceAgent and FixedStep return early and Build reports false, though
        // the mesh stays available to SamplePosition.
        m_crowd.reset();
        return;
    }
    // Avoidance as Detour's own demo tunes it, from low to high quality; each agent picks one.
    dtObstacleAvoidanceParams params;
    // Starts from the crowd's own preset, so the fields not set in the loop keep Detour's values.
    // The four slots filled here are the ones ParamsOf picks from.
    std::memcpy(&params, m_crowd->getObstacleAvoidanceParams(0), sizeof(params));
    const unsigned char divs[4] = {5, 5, 7, 7};
    const unsigned char rings[4] = {2, 2, 2, 3};
    const unsigned char depth[4] = {1, 2, 3, 3};
    for (int i = 0; i < 4; ++i)
    {
        params.velBias = 0.5f;
        params.adaptiveDivs = divs[i];
        params.adaptiveRings = rings[i];
        params.adaptiveDepth = depth[i];
        m_crowd->setObstacleAvoidanceParams(i, &params);
    }
}

namespace
{
/// The crowd's parameters for `agent`; `avoiding` while another agent is within its reach.
dtCrowdAgentParams ParamsOf(NavMeshAgent& agent, bool avoiding)
{
    dtCrowdAgentParams p{};
    p.radius = agent.Radius();
    p.height = agent.Height();
    p.maxAcceleration = agent.Acceleration();
    p.maxSpeed = agent.Speed();
    p.collisionQueryRange = agent.AvoidanceRange();
    p.pathOptimizationRange = p.radius * 30.0f;
    using Avoidance = NavMeshAgent::ObstacleAvoidance;
    const Avoidance avoidance = agent.ObstacleAvoidanceType();
    p.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    if (avoidance != Avoidance::None && avoiding)
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    // The crowd's settings 0..3 are the qualities from low to high.
    p.obstacleAvoidanceType = static_cast<unsigned char>(std::clamp(static_cast<int>(avoidance) - 1, 0, 3));
    p.separationWeight = 2.0f;
    p.queryFilterType = 0;
    p.userData = &agent;
    return p;
}

// Half extents of the box in which a point is snapped to the mesh, with minimums so that small
// agents still find ground. Radius 0.5 and height 2 give (2, 4, 2); radius 1.5 widens it to (3, 4,
// 3).
Vec3 SearchExtents(const NavMeshAgent& agent)
{
    float h = std::max(2.0f, agent.Radius() * 2.0f);
    return {h, std::max(4.0f, agent.Height()), h};
}
} // namespace

void NavigationSystem::AddAgent(NavMeshAgent& agent)
{
    // Registering twice would put the agent in the list twice. An agent added before there is a
    // crowd just waits in the list until Build or FixedStep places it.
    if (agent.m_registered)
        return;
    agent.m_registered = true;
    agent.m_nextPosition = agent.GetTransform().Position();
    agent.m_nextRotation = agent.GetTransform().Rotation();
    agent.m_destination = agent.m_nextPosition;
    m_agents.push_back(&agent);
    if (m_crowd)
        PlaceAgent(agent, agent.m_nextPosition);
}

void NavigationSystem::RemoveAgent(NavMeshAgent& agent)
{
    if (!agent.m_registered)
        return;
    // Must come before the flag is cleared and while the crowd index is still known, so that the
    // agent's crowd slot is released.
    UnplaceAgent(agent);
    m_agents.erase(std::remove(m_agents.begin(), m_agents.end(), &agent), m_agents.end());
    agent.m_registered = false;
}

// Puts a registered agent into the crowd at the nearest mesh point. An index of 0 or more means it
// is already in, which counts as success; -1 means it is not. Both failures set the warned flag,
// which silences repeats and also stops FixedStep from trying again until Build or Warp clears it.
bool NavigationSystem::PlaceAgent(NavMeshAgent& agent, Vec3 position)
{
    if (!m_crowd || agent.m_crowdIndex >= 0)
        return agent.m_crowdIndex >= 0;
    Vec3 onMesh;
    if (!m_mesh->Nearest(position, SearchExtents(agent), onMesh))
    {
        if (!agent.m_warnedOffMesh)
            Log::Warning("NavMeshAgent on '" + agent.Name() +
                         "' is too far from the navigation mesh to be placed");
        agent.m_warnedOffMesh = true;
        return false;
    }
    dtCrowdAgentParams params = ParamsOf(agent, agent.m_avoiding);
    int index = m_crowd->addAgent(&onMesh.x, &params);
    if (index < 0)
    {
        if (!agent.m_warnedOffMesh)
            Log::Warning("NavMeshAgent on '" + agent.Name() + "' could not join the crowd (" +
                         std::to_string(MAX_AGENTS) + " agents at most)");
        agent.m_warnedOffMesh = true;
        return false;
    }
    agent.m_crowdIndex = index;
    agent.m_nextPosition = onMesh;
    agent.m_velocity = {};
    // A destination asked for while the agent was off the mesh can be planned now that it has an
    // index. Otherwise the agent's destination is where it stands.
    if (agent.m_pendingDestination)
        RequestDestination(agent, agent.m_requested);
    else
        agent.m_destination = onMesh;
    return true;
}

void NavigationSystem::UnplaceAgent(NavMeshAgent& agent)
{
    // Returning early also preserves a pending destination: an agent that is already out has no
    // path, and the assignment below would erase the request.
    if (agent.m_crowdIndex < 0)
        return;
    if (m_crowd)
        m_crowd->removeAgent(agent.m_crowdIndex);
    agent.m_crowdIndex = -1;
    // A path planned on the old mesh is replanned once the agent is back on one.
    agent.m_pendingDestination = agent.m_hasPath;
    agent.m_hasPath = false;
    agent.m_velocity = {};
}

bool NavigationSystem::RequestDestination(NavMeshAgent& agent, Vec3 target)
{
    // The raw target is kept, not the snapped one, so that it can be snapped afresh on whatever
    // mesh the agent is placed on later.
    agent.m_requested = target;
    if (agent.m_crowdIndex < 0)
    {
        agent.m_pendingDestination = true; // planned once the agent stands on a mesh
        return false;
    }
    agent.m_pendingDestination = false;
    Vec3 snapped;
    uint32_t ref = 0;
    const Vec3 extents = SearchExtents(agent);
    NavMeshAgent::SnappedDestination& last = agent.m_lastSnap;
    // Reuses the last snap only for the same mesh build, the same target and the same search box,
    // all compared exactly. This spares a mesh query when a script asks for one place repeatedly;
    // a change of radius or height that alters the box forces a new search.
    if (last.mesh == m_meshBuild && last.asked == target && last.extents == extents)
    {
        snapped = last.snapped;
        ref = last.polygon;
    }
    else
    {
        if (!m_mesh->Nearest(target, extents, snapped, &ref))
            return false;
        last = {m_meshBuild, target, extents, snapped, ref};
    }
    // Asked every step for the same place: keep the path instead of planning it again.
    if (agent.m_hasPath && (snapped - agent.m_destination).SqrLength() < 1e-4f)
        return true;
    // Applies only to an agent without a path. One standing 1.5 from the target with a stopping
    // distance of 2 does not set off at all, and the call still succeeds.
    if (!agent.m_hasPath && agent.m_stoppingDistance > 0.0f &&
        Vec3::Distance(snapped, agent.m_nextPosition) <= agent.m_stoppingDistance)
    {
        agent.m_destination = snapped; // already there
        return true;
    }
    // The new destination is recorded only once the crowd accepts it; on refusal the previous
    // destination and path state remain.
    if (!m_crowd->requestMoveTarget(agent.m_crowdIndex, ref, &snapped.x))
        return false;
    agent.m_destination = snapped;
    agent.m_hasPath = true;
    return true;
}

bool NavigationSystem::Warp(NavMeshAgent& agent, Vec3 position)
{
    // Does not go through UnplaceAgent, since that would save the current path as pending and send
    // the agent back to its old destination after the jump.
    agent.m_pendingDestination = false;
    agent.m_hasPath = false;
    if (agent.m_crowdIndex >= 0)
    {
        m_crowd->removeAgent(agent.m_crowdIndex);
        agent.m_crowdIndex = -1;
    }
    // Allows a new placement try, and a new warning, at the new position.
    agent.m_warnedOffMesh = false;
    agent.m_nextPosition = position;
    agent.m_nextRotation = agent.GetTransform().Rotation();
    return PlaceAgent(agent, position);
}

void NavigationSystem::ResetPath(NavMeshAgent& agent)
{
    // Clearing the pending flag matters for an agent outside the crowd, which would otherwise
    // start walking when it is placed.
    agent.m_pendingDestination = false;
    agent.m_hasPath = false;
    agent.m_remainingDistance = 0.0f;
    if (agent.m_crowdIndex >= 0)
        m_crowd->resetMoveTarget(agent.m_crowdIndex);
}

void NavigationSystem::UpdateParameters(NavMeshAgent& agent)
{
    // Nothing is lost for an agent outside the crowd: PlaceAgent reads its current values when it
    // joins.
    if (agent.m_crowdIndex < 0)
        return;
    dtCrowdAgentParams params = ParamsOf(agent, agent.m_avoiding);
    m_crowd->updateAgentParameters(agent.m_crowdIndex, &params);
}

// One step runs in a fixed order: match the crowd to the agents' enabled state, decide who needs
// avoidance, advance the crowd, then copy the results to the agents and their transforms.
void NavigationSystem::FixedStep(float step)
{
    // A scene built in code never loads: its mesh is built at its first step.
    if (!m_mesh && !m_buildTried && !m_agents.empty())
        Build();
    if (!m_crowd)
        return;
    for (NavMeshAgent* a : m_agents)
    {
        bool wanted = a->IsActiveAndEnabled();
        // The warned flag keeps an agent that is off the mesh from searching again at every step.
        if (wanted && a->m_crowdIndex < 0 && !a->m_warnedOffMesh)
            PlaceAgent(*a, a->GetTransform().Position());
        else if (!wanted && a->m_crowdIndex >= 0)
            UnplaceAgent(*a);
    }
    UpdateAvoidance();
    m_crowd->update(step, nullptr);
    // Copy first: moving an object must not disturb the list.
    std::vector<NavMeshAgent*> agents = m_agents;
    for (NavMeshAgent* a : agents)
        if (a->m_crowdIndex >= 0)
            AfterCrowdUpdate(*a, step);
}

void NavigationSystem::UpdateAvoidance()
{
    // The sampling costs most of a crowd step, and with nobody near it only picks the sample
    // nearest the way the agent meant to go.
    for (NavMeshAgent* a : m_agents)
    {
        if (a->m_crowdIndex < 0)
            continue;
        // Each agent is judged by its own reach, so the result can differ within a pair. At a
        // distance of 3, an agent with reach 5 avoids while its neighbour with reach 2 does not.
        // Positions are those known before this step's crowd update.
        const float reach = a->AvoidanceRange();
        bool near = false;
        for (const NavMeshAgent* b : m_agents)
            if (b != a && b->m_crowdIndex >= 0 &&
                (b->m_nextPosition - a->m_nextPosition).SqrLength() < reach * reach)
            {
                near = true;
                break;
            }
        // Parameters are sent to the crowd only when the answer changes, not at every step.
        if (near != a->m_avoiding)
        {
            a->m_avoiding = near;
            UpdateParameters(*a);
        }
    }
}

void NavigationSystem::AfterCrowdUpdate(NavMeshAgent& agent, float step)
{
    const dtCrowdAgent* ag = m_crowd->getAgent(agent.m_crowdIndex);
    if (!ag || !ag->active)
        return;
    // Now and then the crowd snaps a walking agent far along the mesh in one update (seen: 11 units in a
    // 0.02 s step, with the agent's velocity at its speed). An agent never goes farther than its speed and
    // a push from its neighbours allow, so such a one is put back where it was and plans its way again.
    if (const float reach = agent.m_speed * step * 2.0f + agent.m_radius * 2.0f;
        (V(ag->npos) - agent.m_nextPosition).SqrLength() > reach * reach)
    {
        const bool hadPath = agent.m_hasPath;
        const Vec3 destination = agent.m_destination;
        if (Warp(agent, agent.m_nextPosition) && hadPath)
            RequestDestination(agent, destination);
        return;
    }
    agent.m_nextPosition = V(ag->npos);
    agent.m_velocity = V(ag->vel);

    if (agent.m_hasPath)
    {
        if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED)
            agent.m_hasPath = false;
        // Distance through the corners Detour keeps, then on to the destination.
        float remaining = 0.0f;
        Vec3 from = agent.m_nextPosition;
        for (int i = 0; i < ag->ncorners; ++i)
        {
            Vec3 corner = V(&ag->cornerVerts[i * 3]);
            remaining += Vec3::Distance(from, corner);
            from = corner;
        }
        bool reachesEnd = ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
        if (!reachesEnd)
            remaining += Vec3::Distance(from, agent.m_destination);
        agent.m_remainingDistance = remaining;
        bool planned = ag->targetState == DT_CROWDAGENT_TARGET_VALID;
        // With a stopping distance the agent brakes in time to come to rest there;
        // without one Detour's own arrival brings it onto the destination.
        float stopAt = 0.01f;
        if (agent.m_stoppingDistance > 0.0f)
        {
            float speed = Vec3{ag->vel[0], 0.0f, ag->vel[2]}.Length();
            float braking =
                agent.m_acceleration > 0.0f ? speed * speed / (2.0f * agent.m_acceleration) : 0.0f;
            stopAt = agent.m_stoppingDistance + braking;
        }
        if (agent.m_hasPath && planned && remaining <= stopAt)
        {
            m_crowd->resetMoveTarget(agent.m_crowdIndex);
            agent.m_hasPath = false;
        }
    }
    else
    {
        agent.m_remainingDistance = 0.0f;
    }

    Transform& t = agent.GetTransform();
    if (agent.m_updatePosition)
        t.SetPosition(agent.m_nextPosition);
    Vec3 heading{ag->vel[0], 0.0f, ag->vel[2]};
    if (heading.SqrLength() > 1e-6f)
    {
        // Without rotation update the agent turns on its own; whoever moves the object takes it from there.
        const Quat current = agent.m_updateRotation ? t.Rotation() : agent.m_nextRotation;
        const Quat target = Quat::LookRotation(heading);
        const float angle = Quat::Angle(current, target);
        const float maxTurn = agent.m_angularSpeed * step;
        agent.m_nextRotation = angle <= maxTurn ? target : Quat::Slerp(current, target, maxTurn / angle);
        if (agent.m_updateRotation)
            t.SetRotation(agent.m_nextRotation);
    }
    else if (agent.m_updateRotation)
        agent.m_nextRotation = t.Rotation();
}

} // namespace Platform
