/*
 * Picks the first scene and runs the game either in a loop of its own, without a window, or
 * through the window code. The headless loop ends on a quit request or at the frame limit, and
 * both ways lead through the same shutdown.
 */
#include "platform/main/HeadlessRunner.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/window/WindowApp.h"

namespace Platform
{

const char* DefaultFirstScene()
{
    return SceneManager::SceneExists("Logo") ? "Logo" : "Game";
}

bool WindowAvailable(const LaunchOptions& options)
{
    return CanOpenWindow(options);
}

int RunHeadlessGame(const LaunchOptions& options)
{
    Engine& engine = Engine::Current();
    SceneManager::RunStartupHooks();
    std::string first = options.scene.empty() ? DefaultFirstScene() : options.scene;
    if (!SceneManager::LoadSceneImmediately(first))
        return 1;
    // Each frame advances a fixed step whatever the real time taken: 600 frames are 10 seconds of
    // game time.
    constexpr float FRAME = 1.0f / 60.0f;
    for (int64_t frame = 0; !Application::IsQuitRequested(); ++frame)
    {
        // A negative limit means no limit; 0 runs no frame but still goes through the quit path.
        if (options.frames >= 0 && frame >= options.frames)
            break;
        engine.RunFrame(FRAME);
    }
    // The normal quit path: components hear about it (the save store writes).
    engine.SendApplicationQuit();
    // Comes after the quit message, which needs the components still alive.
    engine.DestroyAllObjects();
    return 0;
}

int RunWindowedGame(const LaunchOptions& options)
{
    return RunWindowed(options, options.scene.empty() ? DefaultFirstScene() : options.scene);
}

} // namespace Platform
