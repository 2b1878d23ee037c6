#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/math/Mat4.h"
#include "platform/math/Rgba.h"
#include "platform/render/gpu/RenderQueue.h"
#include "platform/render/meshes/MaterialKind.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Platform
{

/// Draws one mesh of MeshLibrary at its object's transform, with a
/// colour and a material kind, and optionally a few more meshes placed relative
/// to the object ("m_parts"). Every renderer of the same mesh and kind is
/// drawn in the same instanced call, so a field of tiles costs one call per
/// kind of tile. Drawn while enabled and active in the hierarchy.
class MeshRenderer : public Component
{
public:
    /// One more mesh drawn with the renderer, scaled by `scale` and then moved by
    /// `position` in the object's own space: a look made of two meshes (the pale
    /// patch under cut grass) needs no second object. Scene data: "mesh",
    /// "color", "material", "position", "scale".
    /// Where an instance stands, kept until its transform changes: the first three
    /// rows of its model matrix and its world bounding sphere.
    struct Placement
    {
        float rows[3][4] = {};
        Vec3 boundsCenter;
        float boundsRadius = 0.0f;
    };

    struct Part
    {
        std::string mesh;
        Rgba color = Rgba::White();
        MaterialKind material = MaterialKind::Lit;
        Vec3 position;
        Vec3 scale = Vec3::One();

        static void Describe(TypeBuilder<Part>& t);

    private:
        friend class MeshRenderer;
        friend class RenderSystem;
        int meshId = -1;
        bool resolved = false;
        Placement placement;
    };

    /// Plain settings only: templates of it are copied (CopiedFromTemplates).
    using CopiedFromTemplates = MeshRenderer;

    ~MeshRenderer() override;
    void Awake() override;

    /// The mesh's name in MeshLibrary ("Cube", or one the game added).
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
    /// The sphere round the main mesh where its transform now puts it (world units);
    /// false when the mesh name is unknown.
    bool WorldBounds(Vec3& center, float& radius);
    /// The further meshes drawn with this one.
    const std::vector<Part>& Parts() const { return m_parts; }
    void SetParts(std::vector<Part> parts);

    static void Describe(TypeBuilder<MeshRenderer>& t);

private:
    friend class RenderSystem;
    std::string m_mesh = "Cube";
    Rgba m_color = Rgba::White();
    MaterialKind m_material = MaterialKind::Lit;
    std::vector<Part> m_parts;

    /// A part's library id, or -1 when its name is unknown (logged once).
    int PartMeshId(Part& part);

    int m_meshId = -1;
    bool m_meshResolved = false;
    int m_renderIndex = -1;
    // The world placement, kept until the transform changes: idle tiles cost no matrix maths.
    bool m_cacheValid = false;
    Placement m_placement;
    /// The frame whose drawn pose (PoseSmoothing) the placement holds.
    uint64_t m_smoothedFrame = UINT64_MAX;
};

} // namespace Platform
