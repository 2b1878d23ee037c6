#pragma once

namespace BaseSystem
{

/// Registers the input manager, the safe-area padding, the sprite override and
/// the sprite renderer they work on with the component registry. Idempotent.
void RegisterInputComponents();

} // namespace BaseSystem
