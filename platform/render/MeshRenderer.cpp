/*
 * Ties a mesh component to the render system's list, which it enters on Awake and leaves on
 * destruction, and turns its mesh name into a library id when one is first asked for.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/RenderSystem.h"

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
    if (name == m_mesh && m_meshResolved)
        return;
    m_mesh = std::move(name);
    m_meshResolved = false;
    // The kept bounds belong to the old mesh, so they must be worked out again even if the object
    // has not moved.
    m_cacheValid = false;
}

int MeshRenderer::MeshId()
{
    if (!m_meshResolved)
    {
        // Set before the lookup's result is known, so a failed name is neither searched nor logged
        // again until SetMesh changes it.
        m_meshResolved = true;
        m_meshId = MeshLibrary::Instance().Find(m_mesh);
        if (m_meshId < 0)
            Log::Warning("MeshRenderer on '" + Name() + "': no built-in mesh named '" + m_mesh +
                         "'; nothing is drawn (the names are listed in MeshLibrary.h)");
    }
    return m_meshId;
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t)
{
    t.Field("m_mesh", &MeshRenderer::m_mesh);
    t.Field("m_color", &MeshRenderer::m_color);
    t.Field("m_material", &MeshRenderer::m_material).EnumNames(MaterialKindNames());
}

} // namespace Platform
