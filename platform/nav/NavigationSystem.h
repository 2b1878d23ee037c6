#pragma once
#include "platform/core/engine/EngineSystem.h"
#include "platform/math/Vec3.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshSettings.h"

#include <memory>
#include <vector>

class dtCrowd;

namespace Platform
{

class NavMeshAgent;

/// Owns the scene's navigation mesh and the crowd that moves every agent.
/// The mesh is built when a scene with agents or a NavMeshSurface has loaded
/// (or at the first physics step of a scene built in code). Each physics step,
/// before the physics simulation, the crowd advances and the agents move or
/// turn their objects.
class NavigationSystem : public EngineSystem
{
public:
    static NavigationSystem& Get();
    NavigationSystem();
    ~NavigationSystem() override;

    int Order() const override { return -10; } ///< before physics, which picks up the moved objects
    void FixedStep(float step) override;
    void SceneLoaded(int sceneId) override;
    void SceneUnloading(int sceneId) override;

    /// Builds the mesh now from the static solid colliders (or takes the one built from the same
    /// geometry before); false (and a warning) when nothing is walkable.
    bool Build();
    const NavMeshData* Mesh() const { return m_mesh.get(); }
    const NavMeshSettings& Settings() const { return m_settings; }
    /// The meshes built so far in this run, by the content of their input (scene reloads reuse them).
    NavMeshCache& MeshCache() { return m_cache; }
    /// The mesh point nearest `source` within `maxDistance`.
    bool SamplePosition(Vec3 source, float maxDistance, Vec3& hit) const;
    /// Agents registered now (leak checks across scene loads).
    size_t AgentCount() const { return m_agents.size(); }

    // -- called by NavMeshAgent --
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    bool RequestDestination(NavMeshAgent& agent, Vec3 target);
    bool Warp(NavMeshAgent& agent, Vec3 position);
    void ResetPath(NavMeshAgent& agent);
    void UpdateParameters(NavMeshAgent& agent);

private:
    struct CrowdDeleter
    {
        void operator()(dtCrowd* crowd) const;
    };
    void CreateCrowd();
    void DropMesh();
    bool PlaceAgent(NavMeshAgent& agent, Vec3 position);
    void UnplaceAgent(NavMeshAgent& agent);
    void AfterCrowdUpdate(NavMeshAgent& agent, float step);
    /// Switches each agent's avoidance on while another agent is within its reach, off otherwise.
    void UpdateAvoidance();

    std::unique_ptr<NavMeshData> m_mesh;
    std::unique_ptr<dtCrowd, CrowdDeleter> m_crowd;
    std::vector<NavMeshAgent*> m_agents; ///< registered from Awake to OnDestroy
    NavMeshSettings m_settings;
    NavMeshCache m_cache;
    uint64_t m_meshBuild = 0; ///< counts the meshes made, so a lookup on an older one is not reused
    bool m_buildTried = false;
};

} // namespace Platform
