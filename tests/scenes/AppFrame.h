#pragma once
// The app's own services (save store, input manager, render manager, system
// canvas, fader, texts) as the game has them, with the save file in a fresh
// folder that goes away with the fixture.
#include "app/SystemManager.h"
#include "platform/core/Application.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace TestSupport
{

class AppFrame
{
public:
    AppFrame()
    {
        char pattern[] = "/tmp/pellora-scenes-XXXXXX";
        m_dir = mkdtemp(pattern);
        Platform::Application::SetPersistentDataPath(m_dir);
        BaseSystem::SystemManager::Create();
    }
    ~AppFrame() { std::filesystem::remove_all(m_dir); }
    AppFrame(const AppFrame&) = delete;
    AppFrame& operator=(const AppFrame&) = delete;

private:
    std::string m_dir;
};

} // namespace TestSupport
