#pragma once

namespace Platform
{

/// Registers the physics components (bodies and colliders: "Platform.Rigidbody",
/// "Platform.BoxCollider", ...) with the component registry.
void RegisterPhysicsComponents();

} // namespace Platform
