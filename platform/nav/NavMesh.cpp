/*
 * Forwards mesh queries and rebuilds to the shared navigation system, keeping no state here.
 */
#include "platform/nav/NavMesh.h"

#include "platform/nav/NavigationSystem.h"

namespace Platform
{

bool NavMesh::SamplePosition(Vec3 source, Vec3& hit, float maxDistance)
{
    // The argument order differs: the system takes the distance before the result.
    return NavigationSystem::Get().SamplePosition(source, maxDistance, hit);
}

bool NavMesh::Build()
{
    return NavigationSystem::Get().Build();
}

bool NavMesh::Exists()
{
    return NavigationSystem::Get().Mesh() != nullptr;
}

} // namespace Platform
