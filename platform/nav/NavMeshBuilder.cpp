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

std::vector<unsigned char> NavMeshBuilder::BuildTileData(const NavMeshSettings& s, std::string& error) const
{
    if (m_tris.empty())
    {
        error = "no walkable ground: add static colliders under a NavMeshSurface";
        return {};
    }
    const int nv = static_cast<int>(m_verts.size() / 3);
    const int nt = static_cast<int>(m_tris.size() / 3);
    float bmin[3];
    float bmax[3];
    rcCalcBounds(m_verts.data(), nv, bmin, bmax);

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

    rcContext ctx(false);
    struct Freer
    {
        rcHeightfield* hf = nullptr;
        rcCompactHeightfield* chf = nullptr;
        rcContourSet* cset = nullptr;
        rcPolyMesh* pmesh = nullptr;
        rcPolyMeshDetail* dmesh = nullptr;
        ~Freer()
        {
            rcFreeHeightField(hf);
            rcFreeCompactHeightfield(chf);
            rcFreeContourSet(cset);
            rcFreePolyMesh(pmesh);
            rcFreePolyMeshDetail(dmesh);
        }
    } r;

    r.hf = rcAllocHeightfield();
    if (!r.hf || !rcCreateHeightfield(&ctx, *r.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    {
        error = "could not allocate the height field";
        return {};
    }
    // Ground triangles are walkable where they are flat enough; obstacles never.
    std::vector<unsigned char> areas(static_cast<size_t>(nt), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, m_verts.data(), nv, m_tris.data(), nt,
                            areas.data());
    for (size_t i = 0; i < areas.size(); ++i)
        if (!m_walkable[i])
            areas[i] = RC_NULL_AREA;
    if (!rcRasterizeTriangles(&ctx, m_verts.data(), nv, m_tris.data(), areas.data(), nt, *r.hf,
                              cfg.walkableClimb))
    {
        error = "could not rasterise the ground";
        return {};
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.hf);

    r.chf = rcAllocCompactHeightfield();
    if (!r.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.hf, *r.chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.chf) || !rcBuildDistanceField(&ctx, *r.chf) ||
        !rcBuildRegions(&ctx, *r.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    {
        error = "could not build the walkable regions";
        return {};
    }
    r.cset = rcAllocContourSet();
    if (!r.cset || !rcBuildContours(&ctx, *r.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.cset))
    {
        error = "could not trace the region contours";
        return {};
    }
    r.pmesh = rcAllocPolyMesh();
    if (!r.pmesh || !rcBuildPolyMesh(&ctx, *r.cset, cfg.maxVertsPerPoly, *r.pmesh))
    {
        error = "could not build the polygons";
        return {};
    }
    r.dmesh = rcAllocPolyMeshDetail();
    if (!r.dmesh || !rcBuildPolyMeshDetail(&ctx, *r.pmesh, *r.chf, cfg.detailSampleDist,
                                           cfg.detailSampleMaxError, *r.dmesh))
    {
        error = "could not build the height detail";
        return {};
    }
    // A walkable top lies inside the voxel below the span's top, so the polygons
    // come out one cell height above the ground, and the detail mesh one more.
    // Lower both so that agents stand on the colliders' tops.
    for (int i = 0; i < r.dmesh->nverts; ++i)
        r.dmesh->verts[i * 3 + 1] -= 2.0f * cfg.ch;
    if (r.pmesh->npolys == 0)
    {
        error = "the ground has no walkable area for an agent of radius " + std::to_string(s.agentRadius);
        return {};
    }
    // Detour's default filter rejects polygons without flags: every walkable one gets flag 1.
    for (int i = 0; i < r.pmesh->npolys; ++i)
        r.pmesh->flags[i] = r.pmesh->areas[i] != RC_NULL_AREA ? 1 : 0;

    dtNavMeshCreateParams params{};
    params.verts = r.pmesh->verts;
    params.vertCount = r.pmesh->nverts;
    params.polys = r.pmesh->polys;
    params.polyAreas = r.pmesh->areas;
    params.polyFlags = r.pmesh->flags;
    params.polyCount = r.pmesh->npolys;
    params.nvp = r.pmesh->nvp;
    params.detailMeshes = r.dmesh->meshes;
    params.detailVerts = r.dmesh->verts;
    params.detailVertsCount = r.dmesh->nverts;
    params.detailTris = r.dmesh->tris;
    params.detailTriCount = r.dmesh->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    rcVcopy(params.bmin, r.pmesh->bmin);
    rcVcopy(params.bmax, r.pmesh->bmax);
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

} // namespace Platform
