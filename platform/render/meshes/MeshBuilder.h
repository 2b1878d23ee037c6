#pragma once
#include "platform/math/Mat4.h"
#include "platform/render/meshes/MeshData.h"

namespace Platform
{

/// Builds flat-shaded low-poly meshes from primitives. Every primitive is placed
/// through the current transform; triangles wind so that their normal
/// cross(b - a, c - a) points out of the shape.
class MeshBuilder
{
public:
    explicit MeshBuilder(std::string name) { m_mesh.name = std::move(name); }

    /// Places the following primitives through `transform` (identity by default).
    void SetTransform(const Mat4& transform) { m_transform = transform; }
    void ResetTransform() { m_transform = Mat4::Identity(); }

    /// One triangle; with `twoSided` also its back face.
    void AddTriangle(Vec3 a, Vec3 b, Vec3 c, Rgba color, bool twoSided = false);
    /// A quad a-b-c-d (in winding order).
    void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Rgba color, bool twoSided = false);
    /// An axis-aligned box of `size` centred on `center`.
    void AddBox(Vec3 center, Vec3 size, Rgba color);
    /// A box whose top face is `topColor` (grass tiles: soil sides, green top).
    void AddBox(Vec3 center, Vec3 size, Rgba sideColor, Rgba topColor);
    /// A cylinder along y from `base` up by `height`, closed at both ends.
    void AddCylinder(Vec3 base, float radius, float height, int segments, Rgba color);
    /// A cone along y from a disc at `base` to a point `height` above.
    void AddCone(Vec3 base, float radius, float height, int segments, Rgba color);
    /// A cone cut flat at `topRadius` (0 makes a point), along y from `base`.
    void AddFrustum(Vec3 base, float bottomRadius, float topRadius, float height, int segments, Rgba color);
    /// A flat disc facing up.
    void AddDisc(Vec3 center, float radius, int segments, Rgba color);
    /// A low-poly sphere (latitude-longitude, `rings` >= 2, `segments` >= 3).
    void AddSphere(Vec3 center, float radius, int rings, int segments, Rgba color);
    /// A blade of grass: a tapered strip from `base` to `tip`, seen from both
    /// sides (it makes the whole mesh two-sided: drawn without culling).
    void AddBlade(Vec3 base, Vec3 tip, float width, Rgba baseColor, Rgba tipColor);

    /// The finished mesh with its bounds.
    MeshData Build();

private:
    void PushFace(Vec3 a, Vec3 b, Vec3 c, Rgba ca, Rgba cb, Rgba cc);
    uint16_t PushVertex(Vec3 position, Vec3 normal, Rgba color);
    MeshData m_mesh;
    Mat4 m_transform;
};

} // namespace Platform
