/*
 * Builds meshes by breaking boxes, frusta, discs and spheres down to flat-shaded triangles. Those
 * shapes end in PushFace, which gives each triangle three vertices of its own and takes the normal
 * from their order, so corner order decides which way a surface faces. Blades go through
 * PushVertex instead, with shared corners and one given normal. All shapes are appended to the
 * same mesh through m_transform until Build computes the bounds and hands the mesh over.
 */
#include "platform/render/meshes/MeshBuilder.h"

#include "platform/core/runtime/Log.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Platform
{

void MeshBuilder::PushFace(Vec3 a, Vec3 b, Vec3 c, Rgba ca, Rgba cb, Rgba cc)
{
    // 16-bit indices: the built-in meshes are a few hundred vertices each.
    if (m_mesh.vertices.size() + 3 > 65535)
    {
        Log::Error("MeshBuilder: mesh '" + m_mesh.name + "' is over 65535 vertices; split it into parts");
        // The face is dropped and those added before it stay, so a mesh over the limit ends up
        // incomplete.
        return;
    }
    a = m_transform.MultiplyPoint(a);
    b = m_transform.MultiplyPoint(b);
    c = m_transform.MultiplyPoint(c);
    // Taken from the transformed corners, so the normal also fits under uneven scaling.
    Vec3 n = Vec3::Cross(b - a, c - a).Normalized();
    auto base = static_cast<uint16_t>(m_mesh.vertices.size());
    m_mesh.vertices.push_back({a, n, ca});
    m_mesh.vertices.push_back({b, n, cb});
    m_mesh.vertices.push_back({c, n, cc});
    m_mesh.indices.push_back(base);
    m_mesh.indices.push_back(static_cast<uint16_t>(base + 1));
    m_mesh.indices.push_back(static_cast<uint16_t>(base + 2));
}

void MeshBuilder::AddTriangle(Vec3 a, Vec3 b, Vec3 c, Rgba color, bool twoSided)
{
    PushFace(a, b, c, color, color, color);
    // Swapping b and c turns the normal round. The back face has its own three vertices, so a
    // two-sided triangle costs six.
    if (twoSided)
        PushFace(a, c, b, color, color, color);
}

void MeshBuilder::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Rgba color, bool twoSided)
{
    // The corners must run round the outline, because the quad is split along the line from a to
    // c.
    AddTriangle(a, b, c, color, twoSided);
    AddTriangle(a, c, d, color, twoSided);
}

void MeshBuilder::AddBox(Vec3 center, Vec3 size, Rgba color)
{
    AddBox(center, size, color, color);
}

void MeshBuilder::AddBox(Vec3 center, Vec3 size, Rgba sideColor, Rgba topColor)
{
    Vec3 h = size * 0.5f;
    // Signs pick a corner: with size (2, 4, 2) around the origin, p(-1, 1, 1) is (-1, 2, 1).
    auto p = [&](float sx, float sy, float sz) { return center + Vec3{sx * h.x, sy * h.y, sz * h.z}; };
    // Each face listed so that cross(b - a, c - a) points outwards.
    AddQuad(p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), topColor);      // +y
    AddQuad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), sideColor); // -y
    AddQuad(p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), sideColor);     // +x
    AddQuad(p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), sideColor); // -x
    AddQuad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), sideColor);     // +z
    AddQuad(p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1), sideColor); // -z
}

namespace
{
// Point `i` of a ring of `segments` around the y axis.
Vec3 RingPoint(int i, int segments, float radius)
{
    // With 4 segments, points 0 to 3 lie at +x, +z, -x and -z. Passing i equal to segments comes
    // back to the first point, which closes the ring.
    float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
    return {std::cos(a) * radius, 0, std::sin(a) * radius};
}
} // namespace

void MeshBuilder::AddFrustum(Vec3 base, float bottomRadius, float topRadius, float height, int segments,
                             Rgba color)
{
    // Fewer than three segments would enclose no volume.
    segments = std::max(segments, 3);
    Vec3 top = base + Vec3{0, height, 0};
    for (int i = 0; i < segments; ++i)
    {
        Vec3 b0 = RingPoint(i, segments, bottomRadius), b1 = RingPoint(i + 1, segments, bottomRadius);
        Vec3 t0 = RingPoint(i, segments, topRadius), t1 = RingPoint(i + 1, segments, topRadius);
        // With a top radius of 0 the upper ring is a single point, so the side needs one triangle
        // instead of a quad and there is no top cap. Eight segments thus cost 96 vertices for a
        // cylinder and 48 for a cone.
        if (topRadius > 0.0f)
        {
            AddQuad(base + b0, top + t0, top + t1, base + b1, color);
            AddTriangle(top, top + t1, top + t0, color);
        }
        else
            AddTriangle(base + b0, top, base + b1, color);
        // The bottom cap runs round the ring the opposite way to the top cap, so that it faces
        // down.
        AddTriangle(base, base + b0, base + b1, color);
    }
}

void MeshBuilder::AddCylinder(Vec3 base, float radius, float height, int segments, Rgba color)
{
    AddFrustum(base, radius, radius, height, segments, color);
}

void MeshBuilder::AddCone(Vec3 base, float radius, float height, int segments, Rgba color)
{
    AddFrustum(base, radius, 0.0f, height, segments, color);
}

void MeshBuilder::AddDisc(Vec3 center, float radius, int segments, Rgba color)
{
    segments = std::max(segments, 3);
    // Point i + 1 comes before point i to make the disc face +y. It has no underside.
    for (int i = 0; i < segments; ++i)
        AddTriangle(center, center + RingPoint(i + 1, segments, radius),
                    center + RingPoint(i, segments, radius), color);
}

void MeshBuilder::AddSphere(Vec3 center, float radius, int rings, int segments, Rgba color)
{
    if (rings < 2)
        rings = 2;
    if (segments < 3)
        segments = 3;
    auto point = [&](int ring, int seg)
    {
        // Ring 0 is the pole at +y and the last ring the pole at -y; theta goes half a turn while
        // phi goes a full one.
        float theta = Mathf::PI * static_cast<float>(ring) / static_cast<float>(rings);
        float phi = 2.0f * Mathf::PI * static_cast<float>(seg) / static_cast<float>(segments);
        return center +
               Vec3{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)} *
                   radius;
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s)
        {
            Vec3 a = point(r, s);
            Vec3 b = point(r, s + 1);
            Vec3 c = point(r + 1, s + 1);
            Vec3 d = point(r + 1, s);
            // At the top pole a and b coincide, and at the bottom pole c and d do, so one triangle
            // replaces the quad there. With 6 rings and 8 segments that makes 16 pole triangles
            // and 64 between them, 240 vertices in all.
            if (r == 0)
                AddTriangle(a, c, d, color);
            else if (r == rings - 1)
                AddTriangle(a, b, d, color);
            else
                AddQuad(a, b, c, d, color);
        }
}

uint16_t MeshBuilder::PushVertex(Vec3 position, Vec3 normal, Rgba color)
{
    // There is no limit check here; the caller must make sure that the index fits 16 bits.
    auto index = static_cast<uint16_t>(m_mesh.vertices.size());
    m_mesh.vertices.push_back(
        {m_transform.MultiplyPoint(position), m_transform.MultiplyVector(normal).Normalized(), color});
    return index;
}

void MeshBuilder::AddBlade(Vec3 base, Vec3 tip, float width, Rgba baseColor, Rgba tipColor)
{
    // Checks room for all five vertices at once, so a blade is added whole or not at all.
    if (m_mesh.vertices.size() + 5 > 65535)
    {
        Log::Error("MeshBuilder: mesh '" + m_mesh.name + "' is over 65535 vertices; split it into parts");
        return;
    }
    Vec3 axis = tip - base;
    Vec3 side = Vec3::Cross(axis, Vec3::Up()).Normalized();
    // A unit vector has squared length 1, so a value under 0.5 means the cross product collapsed,
    // which happens when the blade runs along Up.
    if (side.SqrLength() < 0.5f)
        side = Vec3::Right();
    Vec3 normal = Vec3::Cross(side, axis).Normalized();
    side = side * (width * 0.5f);
    // The blade narrows in two steps: at 55 % of its length it is still 70 % as wide as at the
    // base, then it runs to a point. A width of 0.1 gives half widths of 0.05, 0.035 and 0.
    Vec3 mid = base + axis * 0.55f;
    Vec3 midSide = side * 0.7f;
    Rgba midColor{(baseColor.r + tipColor.r) * 0.5f, (baseColor.g + tipColor.g) * 0.5f,
                  (baseColor.b + tipColor.b) * 0.5f, (baseColor.a + tipColor.a) * 0.5f};
    // One face with shared corners; the renderer draws two-sided meshes without
    // culling and turns the normal towards the viewer, so both sides light alike
    // at a third of the vertices of a doubled blade.
    uint16_t b0 = PushVertex(base - side, normal, baseColor);
    uint16_t b1 = PushVertex(base + side, normal, baseColor);
    uint16_t m0 = PushVertex(mid - midSide, normal, midColor);
    uint16_t m1 = PushVertex(mid + midSide, normal, midColor);
    uint16_t t = PushVertex(tip, normal, tipColor);
    // Two triangles form the lower part and one the tip: nine indices over five vertices.
    for (uint16_t i : {b0, b1, m1, b0, m1, m0, m0, m1, t})
        m_mesh.indices.push_back(i);
    // The flag belongs to the whole mesh, so other shapes added to the same builder become
    // two-sided with the blade.
    m_mesh.twoSided = true;
}

MeshData MeshBuilder::Build()
{
    // The bounds need the finished vertices, so this comes last, just before the mesh is moved
    // out. The builder no longer holds a usable mesh afterwards.
    m_mesh.ComputeBounds();
    return std::move(m_mesh);
}

} // namespace Platform
