#pragma once
#include "platform/math/Vec3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;

namespace Platform
{

/// A built navigation mesh and a query object on it (Detour).
class NavMeshData
{
public:
    /// Takes ownership of both.
    NavMeshData(dtNavMesh* mesh, dtNavMeshQuery* query);
    /// A mesh and its query made from a packed Detour tile (copied); nullptr with `error` set on failure.
    static std::unique_ptr<NavMeshData> FromTileData(const std::vector<unsigned char>& tile,
                                                     std::string& error);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    dtNavMesh* Mesh() const { return m_mesh; }
    dtNavMeshQuery* Query() const { return m_query; }
    /// The nearest point of the mesh within `halfExtents` of `p` (a box); false when none.
    bool Nearest(Vec3 p, Vec3 halfExtents, Vec3& nearest, uint32_t* polyRef = nullptr) const;
    /// A copy of the packed tile the mesh was made from (comparing meshes).
    std::vector<unsigned char> CopyTileData() const;

private:
    dtNavMesh* m_mesh;
    dtNavMeshQuery* m_query;
};

} // namespace Platform
