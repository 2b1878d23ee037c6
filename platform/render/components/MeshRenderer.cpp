/*
 * Gives the render system what it needs to draw a mesh: library ids looked up from names, and a
 * bounding sphere in world space. Names are resolved on first use and the answer is kept, failures
 * included. Changing the mesh or the parts also drops the cached placement.
 */
#include "platform/render/components/MeshRenderer.h"

#include "platform/core/engine/Engine.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/meshes/MaterialLibrary.h"
#include "platform/render/meshes/MeshLibrary.h"

#include <algorithm>
#include <cmath>

namespace Platform
{

void MeshRenderer::Awake()
{
    RenderSystem::Join(*this);
}

MeshRenderer::~MeshRenderer()
{
    RenderSystem::Leave(*this);
}

void MeshRenderer::SetMesh(std::string name)
{
    // Setting the same name again costs nothing once it has been looked up, and keeps the cached
    // placement.
    if (name == m_mesh && m_meshResolved)
        return;
    m_mesh = std::move(name);
    m_meshResolved = false;
    // The placement includes a bounding sphere, which depends on the mesh as well as the
    // transform.
    m_cacheValid = false;
}

int MeshRenderer::MeshId()
{
    if (!m_meshResolved)
    {
        // Set whatever the lookup finds, so an unknown name stays -1 and warns once instead of on
        // every call.
        m_meshResolved = true;
        m_meshId = MeshLibrary::Instance().Find(m_mesh);
        if (m_meshId < 0)
            Log::Warning("MeshRenderer on '" + Name() + "': no built-in mesh named '" + m_mesh +
                         "'; nothing is drawn (MeshLibrary.h says where meshes come from)");
    }
    return m_meshId;
}

int MeshRenderer::PartMeshId(Part& part)
{
    if (!part.resolved)
    {
        part.resolved = true;
        part.meshId = MeshLibrary::Instance().Find(part.mesh);
        if (part.meshId < 0)
            Log::Warning("MeshRenderer on '" + Name() + "': a part names no built-in mesh '" + part.mesh +
                         "'; that part is not drawn (MeshLibrary.h says where meshes come from)");
    }
    return part.meshId;
}

bool MeshRenderer::WorldBounds(Vec3& center, float& radius)
{
    const int mesh = MeshId();
    if (mesh < 0)
        return false;
    const MeshData& data = MeshLibrary::Instance().Get(mesh);
    // This is the transform's own pose, without the shift that PoseSmoothing may add to the drawn
    // one.
    const Mat4 m = GetTransform().LocalToWorldMatrix();
    center = m.MultiplyPoint(data.boundsCenter);
    const Vec3 scale = GetTransform().LossyScale();
    // The largest axis scale keeps the sphere round the whole mesh, and a mirrored axis counts by
    // its size: a radius of 0.5 at scale (1, -3, 2) becomes 1.5.
    radius = data.boundsRadius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return true;
}

void MeshRenderer::SetParts(std::vector<Part> parts)
{
    m_parts = std::move(parts);
    // Each part carries a placement of its own, so a new list makes the cached state out of date.
    m_cacheValid = false;
}

void MeshRenderer::Part::Describe(TypeBuilder<Part>& t)
{
    t.Field("mesh", &Part::mesh);
    t.Field("color", &Part::color);
    t.Field("material", &Part::material).GrowingEnumNames(MaterialLibrary::Names());
    t.Field("position", &Part::position);
    t.Field("scale", &Part::scale);
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t)
{
    t.Field("m_mesh", &MeshRenderer::m_mesh);
    t.Field("m_color", &MeshRenderer::m_color);
    t.Field("m_material", &MeshRenderer::m_material).GrowingEnumNames(MaterialLibrary::Names());
    t.Field("m_parts", &MeshRenderer::m_parts);
}

} // namespace Platform
