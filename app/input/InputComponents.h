#pragma once

namespace BaseSystem
{

/// Registers the input manager with the component registry. Idempotent.
void RegisterInputComponents();

} // namespace BaseSystem
