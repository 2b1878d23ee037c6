#include "main/HeadlessRunner.h"

#include "game/round/RoundDirector.h"
#include "scenes/LogoScene.h"

#include "platform/core/engine/Engine.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/Log.h"
#include "platform/core/runtime/QuitSignals.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiPointerRouter.h"
#include "platform/window/WindowApp.h"

namespace Pellora
{

using namespace Platform;

const char* DefaultFirstScene()
{
    return SceneManager::SceneExists("Logo") ? "Logo" : "Game";
}

namespace
{
/// Whether the loaded scene plays rounds, or hands over to the scene that does (the logo).
bool LeadsToRounds(const Engine& engine)
{
    bool found = false;
    engine.ForEachObject(
        [&](const GameObject& o)
        { found = found || o.GetComponent<RoundDirector>() || o.GetComponent<LogoScene>(); });
    return found;
}
} // namespace

bool WindowAvailable(const LaunchOptions& options)
{
    return CanOpenWindow(options);
}

int RunHeadlessGame(const LaunchOptions& options, const RoundOptions& rounds)
{
    Engine& engine = Engine::Current();
    // Scripted touches (the autopilot's, a test's) press the UI's buttons as a finger would.
    engine.GetSystem<UiPointerRouter>();
    // Nothing a headless run works out for the picture is ever seen.
    Application::SetUpdatesVisuals(false);
    SceneManager::RunStartupHooks();
    // A start-up check may already have stopped the app (it logged why); then no scene is built.
    if (!Application::IsQuitRequested())
    {
        const int failedBefore = SceneManager::FailedLoads();
        std::string first = options.scene.empty() ? DefaultFirstScene() : options.scene;
        if (!SceneManager::LoadSceneImmediately(first))
            Application::QuitWithError();
        else if (options.frames < 0 && !LeadsToRounds(engine))
        {
            // Nothing in it ever ends, and nobody sees it: a run of it would go on for ever.
            Log::Info("headless: the scene " + first +
                      " plays no rounds, so there is nothing to run without a window; it ends now "
                      "(--frames N runs it for N frames; where there is a display it opens in a window)");
            Application::Quit();
        }
        else if (rounds.games == 0 && options.frames < 0)
            Log::Info("headless: the run goes on until it is stopped (--games N or --frames N ends it; "
                      "Ctrl-C or SIGTERM saves and quits)");
        constexpr float FRAME = 1.0f / 60.0f;
        for (int64_t frame = 0; !Application::IsQuitRequested(); ++frame)
        {
            if (options.frames >= 0 && frame >= options.frames)
                break;
            if (QuitSignals::QuitOnSignal())
                break;
            engine.RunFrame(FRAME);
            // Nothing but a scene load could change what a headless run shows: after a failed one it
            // would wait forever, so it ends as a failed run.
            if (SceneManager::FailedLoads() > failedBefore)
                Application::QuitWithError();
        }
        if (SceneManager::FailedLoads() > failedBefore)
            Log::Error(
                "headless run stopped with exit code 1: a scene could not be loaded (the line above says "
                "which and why)");
    }
    // The normal quit path: components hear about it (the save store writes).
    engine.SendApplicationQuit();
    engine.DestroyAllObjects();
    return Application::ExitCode();
}

int RunWindowedGame(const LaunchOptions& options)
{
    return RunWindowed(options, options.scene.empty() ? DefaultFirstScene() : options.scene);
}

} // namespace Pellora
