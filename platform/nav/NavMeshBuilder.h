#pragma once
#include "platform/math/Vec3.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshSettings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform
{

/// Collects the walkable ground and the obstacles as triangles and builds a
/// single-tile navigation mesh with Recast. A 60 x 60 field takes about 15 ms.
class NavMeshBuilder
{
public:
    /// An oriented box: walkable ground (its top is where agents walk) or an
    /// obstacle (solid, never walked on, not even its top).
    void AddBox(Vec3 center, const Vec3 axes[3], Vec3 halfExtents, bool walkable);
    size_t TriangleCount() const { return m_tris.size() / 3; }

    /// The mesh, or nullptr with `error` set when there is nothing to walk on.
    std::unique_ptr<NavMeshData> Build(const NavMeshSettings& settings, std::string& error) const;
    /// The packed Detour tile that Build makes its mesh from; empty with `error` set on failure.
    std::vector<unsigned char> BuildTileData(const NavMeshSettings& settings, std::string& error) const;

    /// A hash of everything a build reads: the collected geometry and the settings.
    uint64_t ContentHash(const NavMeshSettings& settings) const;
    /// Whether `other` collected exactly the same geometry (bit for bit).
    bool SameGeometry(const NavMeshBuilder& other) const;

private:
    std::vector<float> m_verts;
    std::vector<int> m_tris;
    std::vector<unsigned char> m_walkable;
};

} // namespace Platform
