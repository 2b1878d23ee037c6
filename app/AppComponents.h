#pragma once

namespace BaseSystem
{

/// Registers the application frame's components (with the UI components they
/// build on) and the start-up hook InitializeSystem::RuntimeInitializeApplication.
void RegisterAppComponents();

} // namespace BaseSystem
