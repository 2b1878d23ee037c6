/*
 * Adds three component types to the shared registry under fixed names.
 */
#include "platform/nav/NavComponents.h"

#include "platform/core/data/ComponentRegistry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSurface.h"

namespace Platform
{

void RegisterNavComponents()
{
    auto& r = ComponentRegistry::Instance();
    // The agent's name stands for all three: once it is found, nothing is added again.
    if (r.Find("Platform.NavMeshAgent"))
        return;
    r.Add<NavMeshAgent>("Platform.NavMeshAgent");
    r.Add<NavMeshSurface>("Platform.NavMeshSurface");
    r.Add<NavMeshObstacle>("Platform.NavMeshObstacle");
}

} // namespace Platform
