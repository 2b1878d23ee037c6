#pragma once
#include "platform/math/Vec3.h"

namespace Platform
{

/// The scene's navigation mesh, for code that asks about it directly.
class NavMesh
{
public:
    /// The mesh point nearest `source` within `maxDistance`; false without one.
    static bool SamplePosition(Vec3 source, Vec3& hit, float maxDistance);
    /// Builds the mesh again from the scene's static colliders (after moving obstacles).
    static bool Build();
    /// Whether the scene has a mesh.
    static bool Exists();
};

} // namespace Platform
