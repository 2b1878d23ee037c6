#pragma once
#include "platform/core/ComponentRegistry.h"
#include "platform/math/Mat4.h"
#include "platform/math/Rgba.h"
#include "platform/render/MaterialKind.h"
#include "platform/render/RenderQueue.h"

#include <string>

namespace Platform
{

/// Draws one built-in mesh (see MeshLibrary) at its object's transform, with a
/// colour and a material kind. Every renderer of the same mesh and kind is
/// drawn in the same instanced call, so a field of tiles costs one call per
/// kind of tile. Drawn while enabled and active in the hierarchy.
class MeshRenderer : public Component
{
public:
    /// Plain settings only: templates of it are copied (CopiedFromTemplates).
    using CopiedFromTemplates = MeshRenderer;

    ~MeshRenderer() override;
    void Awake() override;

    /// The built-in mesh's name ("Grass", "MowerBody"...).
    const std::string& Mesh() const { return m_mesh; }
    /// An unknown name draws nothing and is logged once.
    void SetMesh(std::string name);
    /// The colour that tints the mesh's tintable parts; its alpha is the opacity
    /// of the transparent kinds.
    Rgba Color() const { return m_color; }
    void SetColor(Rgba color) { m_color = color; }
    MaterialKind Material() const { return m_material; }
    void SetMaterial(MaterialKind kind) { m_material = kind; }
    /// The mesh's library id, or -1 when the name is unknown.
    int MeshId();

    static void Describe(TypeBuilder<MeshRenderer>& t);

private:
    friend class RenderSystem;
    std::string m_mesh = "Cube";
    Rgba m_color = Rgba::White();
    MaterialKind m_material = MaterialKind::Lit;

    int m_meshId = -1;
    bool m_meshResolved = false;
    int m_renderIndex = -1;
    // The world placement, kept until the transform changes: idle tiles cost no matrix maths.
    bool m_cacheValid = false;
    InstanceData m_instance{};
    Vec3 m_boundsCenter;
    float m_boundsRadius = 0.0f;
};

} // namespace Platform
