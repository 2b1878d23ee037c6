#include "platform/nav/NavMeshData.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace Platform
{

NavMeshData::NavMeshData(dtNavMesh* mesh, dtNavMeshQuery* query) : m_mesh(mesh), m_query(query)
{
}

NavMeshData::~NavMeshData()
{
    dtFreeNavMeshQuery(m_query);
    dtFreeNavMesh(m_mesh);
}

bool NavMeshData::Nearest(Vec3 p, Vec3 halfExtents, Vec3& nearest, uint32_t* polyRef) const
{
    dtQueryFilter filter;
    float center[3] = {p.x, p.y, p.z};
    float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    float out[3];
    dtPolyRef ref = 0;
    if (dtStatusFailed(m_query->findNearestPoly(center, extents, &filter, &ref, out)) || ref == 0)
        return false;
    nearest = {out[0], out[1], out[2]};
    if (polyRef)
        *polyRef = ref;
    return true;
}

int NavMeshData::PolyCount() const
{
    const dtNavMesh* mesh = m_mesh;
    int count = 0;
    for (int i = 0; i < mesh->getMaxTiles(); ++i)
        if (const dtMeshTile* tile = mesh->getTile(i); tile && tile->header)
            count += tile->header->polyCount;
    return count;
}

} // namespace Platform
