#pragma once

namespace Platform
{

/// Registers the navigation components with the component registry
/// ("Platform.NavMeshAgent", "Platform.NavMeshSurface", "Platform.NavMeshObstacle"). Idempotent.
void RegisterNavComponents();

} // namespace Platform
