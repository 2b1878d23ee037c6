/*
 * Turns a packed Detour tile into a mesh with a query on it, and answers nearest-point lookups.
 * The tile bytes are copied into Detour memory, the mesh takes over that copy, and the query is
 * bound to the mesh. The object then owns both until it is destroyed.
 */
#include "platform/nav/NavMeshData.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstring>

namespace Platform
{

NavMeshData::NavMeshData(dtNavMesh* mesh, dtNavMeshQuery* query) : m_mesh(mesh), m_query(query)
{
}

std::unique_ptr<NavMeshData> NavMeshData::FromTileData(const std::vector<unsigned char>& tile,
                                                       std::string& error)
{
    // Detour frees the tile with the mesh, so it gets a copy from its own allocator.
    const int size = static_cast<int>(tile.size());
    auto* data = static_cast<unsigned char*>(dtAlloc(tile.size(), DT_ALLOC_PERM));
    if (!data)
    {
        error = "could not allocate the navigation mesh";
        return nullptr;
    }
    // Detour writes polygon links into the tile it adds, so the copy also keeps the caller's bytes
    // as they were built.
    std::memcpy(data, tile.data(), tile.size());
    dtNavMesh* mesh = dtAllocNavMesh();
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA)))
    {
        // A failed init has not taken over the tile, so it is freed here; once init succeeds,
        // freeing the mesh frees it too.
        dtFree(data);
        dtFreeNavMesh(mesh);
        error = "could not initialise the navigation mesh";
        return nullptr;
    }
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    if (!query || dtStatusFailed(query->init(mesh, 2048)))
    {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        error = "could not initialise the navigation query";
        return nullptr;
    }
    return std::make_unique<NavMeshData>(mesh, query);
}

NavMeshData::~NavMeshData()
{
    // The query points to the mesh, so it goes first.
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
    // Detour reports success with a zero reference when the box holds no polygon; the outputs then
    // stay untouched.
    if (dtStatusFailed(m_query->findNearestPoly(center, extents, &filter, &ref, out)) || ref == 0)
        return false;
    nearest = {out[0], out[1], out[2]};
    if (polyRef)
        *polyRef = ref;
    return true;
}

std::vector<unsigned char> NavMeshData::CopyTileData() const
{
    std::vector<unsigned char> out;
    const dtNavMesh* mesh = m_mesh;
    // Tile slots without a header are empty and add nothing.
    for (int i = 0; i < mesh->getMaxTiles(); ++i)
        if (const dtMeshTile* tile = mesh->getTile(i); tile && tile->header)
            out.insert(out.end(), tile->data, tile->data + tile->dataSize);
    return out;
}

} // namespace Platform
