/*
 * Collects a frame's instances into one batch per pair of mesh and material, leaving out what lies
 * outside the view. Clear starts a frame and switches culling off, so SetCullMatrix has to follow
 * it and come before the Add calls it should affect. Both Add overloads end in BatchFor and differ
 * in where the bounding sphere comes from.
 */
#include "platform/render/gpu/RenderQueue.h"

#include "platform/render/meshes/MeshLibrary.h"

#include <algorithm>
#include <cmath>

namespace Platform
{

void RenderQueue::Clear()
{
    // Only the instance lists are emptied: the batches stay, so the positions in m_batchIndex
    // remain valid from frame to frame.
    for (Batch& b : m_batches)
        b.instances.clear();
    m_cull = false;
    m_instanceCount = 0;
    m_culledCount = 0;
}

void RenderQueue::SetCullMatrix(const Mat4& vp)
{
    // Planes of the clip volume (-w <= x, y, z <= w) pulled back into world space.
    auto row = [&](int r) {
        return std::array<float, 4>{vp.At(r, 0), vp.At(r, 1), vp.At(r, 2), vp.At(r, 3)};
    };
    std::array<float, 4> r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    for (int i = 0; i < 4; ++i)
    {
        // A point is inside when its product with the plane is not negative: x >= -w becomes (row
        // 3 + row 0) * p >= 0.
        m_planes[0][i] = r3[i] + r0[i];
        m_planes[1][i] = r3[i] - r0[i];
        m_planes[2][i] = r3[i] + r1[i];
        m_planes[3][i] = r3[i] - r1[i];
        m_planes[4][i] = r3[i] + r2[i];
        m_planes[5][i] = r3[i] - r2[i];
    }
    for (auto& p : m_planes)
    {
        // With a normal of length 1 the plane equation yields a world distance, which
        // SphereVisible compares with a radius.
        float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        if (len > 0.0f)
            for (float& v : p)
                v /= len;
    }
    m_cull = true;
}

bool RenderQueue::SphereVisible(Vec3 c, float radius) const
{
    // A material's vertex code may move vertices a little beyond the mesh (a
    // sway bending grass); the margin keeps what stands at the edge.
    radius += 0.5f;
    for (const auto& p : m_planes)
        if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius)
            return false;
    return true;
}

bool RenderQueue::Visible(int mesh, const Mat4& m) const
{
    const MeshData& data = MeshLibrary::Instance().Get(mesh);
    // Squared lengths of the matrix's axis columns. The largest scale must apply to the radius or
    // a stretched mesh would be culled too early: scales 1, 2, 3 give 1, 4, 9 and a factor of 3.
    float sx = m.m[0] * m.m[0] + m.m[1] * m.m[1] + m.m[2] * m.m[2];
    float sy = m.m[4] * m.m[4] + m.m[5] * m.m[5] + m.m[6] * m.m[6];
    float sz = m.m[8] * m.m[8] + m.m[9] * m.m[9] + m.m[10] * m.m[10];
    return SphereVisible(m.MultiplyPoint(data.boundsCenter),
                         data.boundsRadius * std::sqrt(std::max({sx, sy, sz})));
}

RenderQueue::Batch& RenderQueue::BatchFor(int mesh, MaterialKind kind)
{
    // Unique only while the kind is below MAX_MATERIAL_KINDS; beyond it, keys would run into the
    // next mesh's.
    size_t key = static_cast<size_t>(mesh) * MAX_MATERIAL_KINDS + static_cast<size_t>(kind);
    if (key >= m_batchIndex.size())
        m_batchIndex.resize(key + 1, -1);
    if (m_batchIndex[key] < 0)
    {
        m_batchIndex[key] = static_cast<int>(m_batches.size());
        Batch& b = m_batches.emplace_back();
        b.mesh = mesh;
        b.kind = kind;
    }
    return m_batches[static_cast<size_t>(m_batchIndex[key])];
}

void RenderQueue::Add(int mesh, MaterialKind kind, const Mat4& m, Rgba color)
{
    if (mesh < 0 || mesh >= MeshLibrary::Instance().Count())
        return;
    if (m_cull && !Visible(mesh, m))
    {
        ++m_culledCount;
        return;
    }
    // Stored as the matrix's upper three rows; the fourth is left out, so the transform must be
    // affine.
    BatchFor(mesh, kind)
        .instances.push_back({{m.At(0, 0), m.At(0, 1), m.At(0, 2), m.At(0, 3)},
                              {m.At(1, 0), m.At(1, 1), m.At(1, 2), m.At(1, 3)},
                              {m.At(2, 0), m.At(2, 1), m.At(2, 2), m.At(2, 3)},
                              {color.r, color.g, color.b, color.a}});
    ++m_instanceCount;
}

void RenderQueue::Add(int mesh, MaterialKind kind, const InstanceData& instance, Vec3 boundsCenter,
                      float boundsRadius)
{
    if (mesh < 0 || mesh >= MeshLibrary::Instance().Count())
        return;
    // The bounds are tested as given, so they must already be in world space with scale included.
    if (m_cull && !SphereVisible(boundsCenter, boundsRadius))
    {
        ++m_culledCount;
        return;
    }
    BatchFor(mesh, kind).instances.push_back(instance);
    ++m_instanceCount;
}

} // namespace Platform
