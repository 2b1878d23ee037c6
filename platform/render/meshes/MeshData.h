#pragma once
#include "platform/math/Rgba.h"
#include "platform/math/Vec3.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Platform
{

/// One vertex of a built-in mesh. The colour's alpha is the tint mask: 1 takes
/// the renderer's colour, 0 keeps the painted colour (a flower's stem stays
/// green whatever colour its petals get).
struct MeshVertex
{
    Vec3 position;
    Vec3 normal;
    Rgba color;
};

/// A triangle mesh on the CPU, ready to upload: flat-shaded vertices, 16-bit
/// indices, and a bounding sphere for culling.
struct MeshData
{
    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    Vec3 boundsCenter;
    float boundsRadius = 0.0f;
    /// Seen from both sides (grass blades): drawn without back-face culling.
    bool twoSided = false;

    /// Recomputes the bounding sphere from the vertices.
    void ComputeBounds();
};

} // namespace Platform
