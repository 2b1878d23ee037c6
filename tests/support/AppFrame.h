#pragma once
// The app's own services (save store, input manager, render manager, system
// canvas, fader, texts) as the game has them, with the save file in a fresh
// folder that goes away with the fixture.
#include "app/SystemManager.h"
#include "platform/core/engine/Engine.h"
#include "platform/core/runtime/Application.h"
#include "tests/support/TempDir.h"

namespace TestSupport
{

class AppFrame
{
public:
    AppFrame() : m_dir("pellora-scenes")
    {
        Platform::Application::SetPersistentDataPath(m_dir.Path().string());
        BaseSystem::SystemManager::Create();
    }
    /// The services go first: the save store writes its file while the folder still exists.
    ~AppFrame()
    {
        if (Platform::Engine::Exists())
            Platform::Engine::Current().DestroyAllObjects();
    }
    AppFrame(const AppFrame&) = delete;
    AppFrame& operator=(const AppFrame&) = delete;

private:
    TempDir m_dir;
};

} // namespace TestSupport
