#pragma once

namespace BaseSystem
{

/// Registers the application frame's components but the input manager (the
/// services, the safe-area padding, the sprite override), with the UI
/// components they build on, and the start-up hook
/// InitializeSystem::RuntimeInitializeApplication.
void RegisterAppComponents();

} // namespace BaseSystem
