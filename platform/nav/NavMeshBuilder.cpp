#include "platform/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

namespace Platform
{

void NavMeshBuilder::AddBox(Vec3 center, const Vec3 axes[3], Vec3 halfExtents, bool walkable)
{
    int base = static_cast<int>(m_verts.size() / 3);
    for (int i = 0; i < 8; ++i)
    {
        Vec3 p = center + axes[0] * (i & 1 ? halfExtents.x : -halfExtents.x) +
                 axes[1] * (i & 2 ? halfExtents.y : -halfExtents.y) +
                 axes[2] * (i & 4 ? halfExtents.z : -halfExtents.z);
        m_verts.insert(m_verts.end(), {p.x, p.y, p.z});
    }
    // Faces as corner indices (bit 0 x, bit 1 y, bit 2 z) with their outward axis and sign.
    static const int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                    {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    static const int faceAxis[6] = {0, 0, 1, 1, 2, 2};
    static const float faceSign[6] = {-1, 1, -1, 1, -1, 1};
    auto vert = [&](int i)
    {
        size_t k = static_cast<size_t>(base + i) * 3;
        return Vec3{m_verts[k], m_verts[k + 1], m_verts[k + 2]};
    };
    for (int f = 0; f < 6; ++f)
    {
        Vec3 outward = axes[faceAxis[f]] * faceSign[f];
        int q[4] = {faces[f][0], faces[f][1], faces[f][2], faces[f][3]};
        // Recast takes a triangle's normal as (v1 - v0) x (v2 - v0): wind each face outward.
        Vec3 n = Vec3::Cross(vert(q[1]) - vert(q[0]), vert(q[2]) - vert(q[0]));
        if (Vec3::Dot(n, outward) < 0.0f)
            std::swap(q[1], q[3]);
        for (int t : {q[0], q[1], q[2], q[0], q[2], q[3]})
            m_tris.push_back(base + t);
        m_walkable.push_back(walkable ? 1 : 0);
        m_walkable.push_back(walkable ? 1 : 0);
    }
}

std::unique_ptr<NavMeshData> NavMeshBuilder::Build(const NavMeshSettings& settings, std::string& error) const
{
    std::vector<unsigned char> tile = BuildTileData(settings, error);
    return tile.empty() ? nullptr : NavMeshData::FromTileData(tile, error);
}

uint64_t NavMeshBuilder::ContentHash(const NavMeshSettings& settings) const
{
    // FNV-1a over the bytes: the inputs are a few hundred boxes at most, hashed once per scene load.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
            h = (h ^ bytes[i]) * 1099511628211ull;
    };
    mix(m_verts.data(), m_verts.size() * sizeof(float));
    mix(m_tris.data(), m_tris.size() * sizeof(int));
    mix(m_walkable.data(), m_walkable.size());
    const float fields[] = {settings.agentRadius, settings.agentHeight, settings.maxClimb,
                            settings.maxSlope,    settings.cellSize,    settings.cellHeight};
    static_assert(sizeof(fields) == sizeof(NavMeshSettings),
                  "a new build setting must join the cache key here and in NavMeshSettings::operator==");
    mix(fields, sizeof(fields));
    return h;
}

bool NavMeshBuilder::SameGeometry(const NavMeshBuilder& other) const
{
    return m_verts == other.m_verts && m_tris == other.m_tris && m_walkable == other.m_walkable;
}

namespace
{

/// What each Recast stage makes, freed together whatever stage a build stops at.
struct RecastStages
{
    rcHeightfield* heightfield = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polygons = nullptr;
    rcPolyMeshDetail* detail = nullptr;

    RecastStages() = default;
    RecastStages(const RecastStages&) = delete;
    RecastStages& operator=(const RecastStages&) = delete;
    ~RecastStages()
    {
        rcFreeHeightField(heightfield);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polygons);
        rcFreePolyMeshDetail(detail);
    }
};

/// The collected triangles as Recast reads them.
struct Triangles
{
    const std::vector<float>& verts;
    const std::vector<int>& tris;
    const std::vector<unsigned char>& walkable;
    int VertexCount() const { return static_cast<int>(verts.size() / 3); }
    int TriangleCount() const { return static_cast<int>(tris.size() / 3); }
};

/// The voxel grid over the geometry's bounds and the agent's sizes in cells.
rcConfig GridFor(const Triangles& t, const NavMeshSettings& s)
{
    float bmin[3];
    float bmax[3];
    rcCalcBounds(t.verts.data(), t.VertexCount(), bmin, bmax);

    rcConfig cfg{};
    // Keep the grid near 1000 cells a side: a 300-unit field still builds in a blink.
    float extent = std::max(bmax[0] - bmin[0], bmax[2] - bmin[2]);
    cfg.cs = std::max(s.cellSize, extent / 1000.0f);
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6.0f * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    cfg.bmax[1] += s.agentHeight; // room above the highest top
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

/// Voxelises the triangles into a height field of the spans an agent can stand on.
bool Rasterise(rcContext& ctx, const rcConfig& cfg, const Triangles& t, RecastStages& r, std::string& error)
{
    r.heightfield = rcAllocHeightfield();
    if (!r.heightfield ||
        !rcCreateHeightfield(&ctx, *r.heightfield, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    {
        error = "could not allocate the height field";
        return false;
    }
    // Ground triangles are walkable where they are flat enough; obstacles never.
    std::vector<unsigned char> areas(static_cast<size_t>(t.TriangleCount()), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, t.verts.data(), t.VertexCount(), t.tris.data(),
                            t.TriangleCount(), areas.data());
    for (size_t i = 0; i < areas.size(); ++i)
        if (!t.walkable[i])
            areas[i] = RC_NULL_AREA;
    if (!rcRasterizeTriangles(&ctx, t.verts.data(), t.VertexCount(), t.tris.data(), areas.data(),
                              t.TriangleCount(), *r.heightfield, cfg.walkableClimb))
    {
        error = "could not rasterise the ground";
        return false;
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.heightfield);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.heightfield);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.heightfield);
    return true;
}

/// From the height field to regions, their contours, polygons and the height detail.
bool BuildPolygons(rcContext& ctx, const rcConfig& cfg, RecastStages& r, std::string& error)
{
    r.compact = rcAllocCompactHeightfield();
    if (!r.compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.heightfield, *r.compact) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.compact) ||
        !rcBuildDistanceField(&ctx, *r.compact) ||
        !rcBuildRegions(&ctx, *r.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    {
        error = "could not build the walkable regions";
        return false;
    }
    r.contours = rcAllocContourSet();
    if (!r.contours ||
        !rcBuildContours(&ctx, *r.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.contours))
    {
        error = "could not trace the region contours";
        return false;
    }
    r.polygons = rcAllocPolyMesh();
    if (!r.polygons || !rcBuildPolyMesh(&ctx, *r.contours, cfg.maxVertsPerPoly, *r.polygons))
    {
        error = "could not build the polygons";
        return false;
    }
    r.detail = rcAllocPolyMeshDetail();
    if (!r.detail || !rcBuildPolyMeshDetail(&ctx, *r.polygons, *r.compact, cfg.detailSampleDist,
                                            cfg.detailSampleMaxError, *r.detail))
    {
        error = "could not build the height detail";
        return false;
    }
    return true;
}

/// Packs the polygons and their detail into one Detour tile; empty on failure.
std::vector<unsigned char> PackTile(const rcConfig& cfg, const NavMeshSettings& s, const RecastStages& r,
                                    std::string& error)
{
    const rcPolyMesh& pmesh = *r.polygons;
    const rcPolyMeshDetail& dmesh = *r.detail;
    dtNavMeshCreateParams params{};
    params.verts = pmesh.verts;
    params.vertCount = pmesh.nverts;
    params.polys = pmesh.polys;
    params.polyAreas = pmesh.areas;
    params.polyFlags = pmesh.flags;
    params.polyCount = pmesh.npolys;
    params.nvp = pmesh.nvp;
    params.detailMeshes = dmesh.meshes;
    params.detailVerts = dmesh.verts;
    params.detailVertsCount = dmesh.nverts;
    params.detailTris = dmesh.tris;
    params.detailTriCount = dmesh.ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    rcVcopy(params.bmin, pmesh.bmin);
    rcVcopy(params.bmax, pmesh.bmax);
    params.bmin[1] -= cfg.ch; // polygon heights count from here
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size))
    {
        error = "could not pack the navigation mesh (too many vertices?)";
        return {};
    }
    std::vector<unsigned char> tile(data, data + size);
    dtFree(data);
    return tile;
}

} // namespace

std::vector<unsigned char> NavMeshBuilder::BuildTileData(const NavMeshSettings& s, std::string& error) const
{
    if (m_tris.empty())
    {
        error = "no walkable ground: add static colliders under a NavMeshSurface";
        return {};
    }
    const Triangles triangles{m_verts, m_tris, m_walkable};
    const rcConfig cfg = GridFor(triangles, s);
    rcContext ctx(false);
    RecastStages r;
    if (!Rasterise(ctx, cfg, triangles, r, error) || !BuildPolygons(ctx, cfg, r, error))
        return {};
    // A walkable top lies inside the voxel below the span's top, so the polygons
    // come out one cell height above the ground, and the detail mesh one more.
    // Lower both so that agents stand on the colliders' tops.
    for (int i = 0; i < r.detail->nverts; ++i)
        r.detail->verts[i * 3 + 1] -= 2.0f * cfg.ch;
    if (r.polygons->npolys == 0)
    {
        error = "the ground has no walkable area for an agent of radius " + std::to_string(s.agentRadius);
        return {};
    }
    // Detour's default filter rejects polygons without flags: every walkable one gets flag 1.
    for (int i = 0; i < r.polygons->npolys; ++i)
        r.polygons->flags[i] = r.polygons->areas[i] != RC_NULL_AREA ? 1 : 0;
    return PackTile(cfg, s, r, error);
}

} // namespace Platform
