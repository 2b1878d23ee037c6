#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/objects/Component.h"

namespace Platform
{

/// Marks the static colliders on its object and below as obstacles: the
/// navigation mesh goes round them and never over them. Read when the mesh is
/// built (scene load or NavMesh::Build); moving the obstacle later does not carve anew.
class NavMeshObstacle : public Component
{
public:
    static void Describe(TypeBuilder<NavMeshObstacle>& t) { (void)t; }
};

} // namespace Platform
