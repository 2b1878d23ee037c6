#pragma once

namespace Platform
{

/// Registers the physics components with the component registry
/// ("Platform.Rigidbody", "Platform.BoxCollider", ...). Idempotent.
void RegisterPhysicsComponents();

} // namespace Platform
