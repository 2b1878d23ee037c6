#pragma once

// BaseSystem: the application frame, app/ (start-up and the system manager,
// the per-scene singleton base, screen metrics, the render manager, input,
// the fader, the localised texts). Its save store, vibration and utilities are
// MirvoLib's (app/services/Utils.h); the game above it is Pellora.
namespace BaseSystem
{

/// Registers the application frame's components but the input manager (the
/// services, the safe-area padding, the sprite override), with the UI
/// components they build on, and the start-up hook
/// InitializeSystem::RuntimeInitializeApplication.
void RegisterAppComponents();

} // namespace BaseSystem
