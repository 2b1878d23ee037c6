#pragma once
// One app run in this process: a fresh data folder, the app's services as the
// start-up hook makes them, and the real "Game" scene played by the autopilot
// frame by frame.
#include "app/SystemManager.h"
#include "game/round/GameManager.h"
#include "main/AllComponents.h"
#include "platform/core/runtime/Application.h"
#include "platform/scene/SceneManager.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>

namespace TestSupport
{

/// A folder name of this process's own: two test runs at once never share a save file.
inline std::string ScratchName(const std::string& prefix)
{
    return prefix + "-" + std::to_string(::getpid());
}

/// The app up to the first scene: engine, services, the save store in `dir`.
class AppRun
{
public:
    explicit AppRun(const TestSupport::TempDir& dir)
    {
        ::unsetenv("PELLORA_SAVE_KEY");
        ::setenv("PELLORA_SETTINGS", dir.File("no-settings.json").c_str(), 1);
        Platform::Application::SetHeadless(true);
        Platform::Application::SetPersistentDataPath(dir.Path().string());
        Pellora::RegisterAllComponents();
        // What the start-up hook does; the hook itself runs once per process only.
        BaseSystem::SystemManager::Create();
    }
    ~AppRun() { ::unsetenv("PELLORA_SETTINGS"); }

    /// Loads "Game"; false when it cannot be loaded.
    bool LoadGame() { return Platform::SceneManager::LoadSceneImmediately("Game"); }
    /// Runs frames until the round has ended (calling `eachFrame` after every
    /// frame) or `maxSeconds` of frames have passed; returns whether it ended.
    bool PlayRound(const std::function<void()>& eachFrame = {}, float maxSeconds = 240.0f)
    {
        Pellora::GameManager* game = Pellora::GameManager::Instance();
        if (!game)
            return false;
        const int maxFrames = static_cast<int>(maxSeconds * 60.0f);
        for (int f = 0; f < maxFrames && !game->IsGameEnd(); ++f)
        {
            engine.Frame();
            if (eachFrame)
                eachFrame();
        }
        return game->IsGameEnd();
    }
    /// The app going to the background: the save store writes its file.
    void LoseFocus() { engine->SendApplicationFocus(false); }

    TestSupport::TestEngine engine;
};

} // namespace TestSupport
