/*
 * Registers the surface's build options by name for scene data, makes sure the navigation system
 * exists, and packs the options into the settings that a mesh build reads.
 */
#include "platform/nav/NavMeshSurface.h"

#include "platform/nav/NavigationSystem.h"

namespace Platform
{

void NavMeshSurface::Describe(TypeBuilder<NavMeshSurface>& t)
{
    t.Field("m_layerMask", &NavMeshSurface::m_layerMask);
    t.Field("m_agentRadius", &NavMeshSurface::m_agentRadius);
    t.Field("m_agentHeight", &NavMeshSurface::m_agentHeight);
    t.Field("m_maxClimb", &NavMeshSurface::m_maxClimb);
    t.Field("m_maxSlope", &NavMeshSurface::m_maxSlope);
    t.Field("m_cellSize", &NavMeshSurface::m_cellSize);
}

void NavMeshSurface::Awake()
{
    NavigationSystem::Get();
} // the system must exist when the scene has loaded

// The voxel height is not offered on the surface and keeps its default of 0.2; the layer mask is
// read separately through LayerMask.
NavMeshSettings NavMeshSurface::Settings() const
{
    NavMeshSettings s;
    s.agentRadius = m_agentRadius;
    s.agentHeight = m_agentHeight;
    s.maxClimb = m_maxClimb;
    s.maxSlope = m_maxSlope;
    s.cellSize = m_cellSize;
    return s;
}

} // namespace Platform
