#pragma once

namespace Platform
{

/// Registers the physics, navigation and animation components with the
/// component registry ("Platform.BoxCollider", "Platform.NavMeshAgent", ...).
void RegisterPhysicsComponents();

} // namespace Platform
