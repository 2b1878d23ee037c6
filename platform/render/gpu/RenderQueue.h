#pragma once
#include "platform/math/Mat4.h"
#include "platform/math/Rgba.h"
#include "platform/render/meshes/MaterialKind.h"

#include <array>
#include <vector>

namespace Platform
{

/// One instance as the GPU reads it: the model matrix's top three rows and a colour.
struct InstanceData
{
    float row0[4];
    float row1[4];
    float row2[4];
    float color[4];
};

/// The instances of one frame, bucketed by (mesh, material kind): one bucket is
/// one draw call however many tiles it holds. Instances outside the culling
/// frustum are dropped as they are added.
class RenderQueue
{
public:
    struct Batch
    {
        int mesh = -1;
        MaterialKind kind = MaterialKind::Lit;
        std::vector<InstanceData> instances;
    };

    /// Empties the buckets, keeping their memory for the next frame.
    void Clear();
    /// Culls against this view-projection from now on (until Clear).
    void SetCullMatrix(const Mat4& viewProjection);
    void DisableCulling() { m_cull = false; }
    /// Adds one instance of a built-in mesh (by MeshLibrary id).
    void Add(int mesh, MaterialKind kind, const Mat4& model, Rgba color);

    /// Adds an instance whose world bounding sphere is already known (renderers cache it).
    void Add(int mesh, MaterialKind kind, const InstanceData& instance, Vec3 boundsCenter,
             float boundsRadius);

    /// Buckets with at least one instance, in the order they were first used.
    template <class Fn> void ForEachBatch(Fn&& fn) const
    {
        for (const Batch& b : m_batches)
            if (!b.instances.empty())
                fn(b);
    }
    /// Instances added (after culling) since Clear.
    size_t InstanceCount() const { return m_instanceCount; }
    /// Instances dropped by culling since Clear.
    size_t CulledCount() const { return m_culledCount; }

private:
    bool Visible(int mesh, const Mat4& model) const;
    bool SphereVisible(Vec3 center, float radius) const;
    Batch& BatchFor(int mesh, MaterialKind kind);
    std::vector<Batch> m_batches;
    std::vector<int> m_batchIndex; ///< mesh * MAX_MATERIAL_KINDS + kind -> batch, -1 when unused
    std::array<std::array<float, 4>, 6> m_planes{};
    bool m_cull = false;
    size_t m_instanceCount = 0;
    size_t m_culledCount = 0;
};

} // namespace Platform
