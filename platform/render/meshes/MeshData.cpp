/*
 * Fits a bounding sphere in two passes: the middle of the vertices' box becomes the centre, then
 * the farthest vertex sets the radius.
 */
#include "platform/render/meshes/MeshData.h"

#include <algorithm>

namespace Platform
{

void MeshData::ComputeBounds()
{
    if (vertices.empty())
    {
        boundsCenter = {};
        boundsRadius = 0.0f;
        return;
    }
    Vec3 lo = vertices[0].position;
    Vec3 hi = lo;
    for (const MeshVertex& v : vertices)
    {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    }
    boundsCenter = (lo + hi) * 0.5f;
    // Squared lengths need only one root: a unit cube's corners give 0.75, so about 0.866.
    float r2 = 0.0f;
    for (const MeshVertex& v : vertices)
        r2 = std::max(r2, (v.position - boundsCenter).SqrLength());
    boundsRadius = std::sqrt(r2);
}

} // namespace Platform
