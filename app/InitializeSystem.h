#pragma once

namespace BaseSystem
{

/// Carries the app's start-up hook.
class InitializeSystem
{
public:
    /// Runs once before the first scene loads (registered by RegisterAppComponents):
    /// creates the SystemManager and with it every application-wide service.
    static void RuntimeInitializeApplication();
};

} // namespace BaseSystem
