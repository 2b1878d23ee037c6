/*
 * Turns a scene name into a file under Scenes/, reads it and swaps the running scene for what it
 * holds. LoadSceneAsync checks the name at once but queues the switch on the engine, while
 * LoadSceneImmediately builds straight away; both end in Build, which clears the old scene only
 * from inside the loader's callback. The active name, scene ids, failure count and start-up hooks
 * share one static state. Loading does not run the hooks, so the app has to call RunStartupHooks
 * before its first scene.
 */
#include "platform/scene/SceneManager.h"

#include "platform/core/engine/Engine.h"
#include "platform/core/runtime/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/SceneLoader.h"

#include <algorithm>
#include <filesystem>

namespace Platform
{

namespace
{
// ResetForTests clears the name and the hooks but leaves the id counter and the failure count
// running, so scene ids do not repeat after a reset.
struct SceneState
{
    std::string activeName;
    int nextSceneId = 1;
    std::vector<std::function<void()>> hooks;
    bool hooksRan = false;
    int failedLoads = 0;
};

// A function-local static is built on first use, so a hook can be added even from another file's
// static initialiser.
SceneState& S()
{
    static SceneState state;
    return state;
}

std::string SceneFile(std::string_view name)
{
    return "Scenes/" + std::string(name) + ".json";
}

bool IsPlainName(std::string_view name)
{
    // Scene names come from data and the command line: no path tricks.
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name != "." && name != "..";
}

bool Failed()
{
    ++S().failedLoads;
    return false;
}

bool Build(std::string_view name)
{
    std::optional<std::string> text = Assets::ReadFile(SceneFile(name));
    if (!text)
    {
        Log::Error("scene '" + std::string(name) + "' not found at " + Assets::PathOf(SceneFile(name)));
        return Failed();
    }
    Engine& engine = Engine::Current();
    SceneState& s = S();
    int id = 0;
    // The old scene goes only once the file has parsed as a scene: a broken file must
    // not cost the player the scene they are in.
    SceneLoader::Result result = SceneLoader::LoadSceneText(SceneFile(name), *text,
                                                            [&]
                                                            {
                                                                // The old objects go before the new id becomes
                                                                // active. The id is taken here and not earlier, so a
                                                                // broken file uses none up: after scene 1 and a
                                                                // failed parse, the next scene is 2.
                                                                engine.DestroySceneObjects();
                                                                id = s.nextSceneId++;
                                                                engine.SetActiveSceneId(id);
                                                                engine.GetClock().levelLoadTime =
                                                                    engine.GetClock().time;
                                                                s.activeName = std::string(name);
                                                            });
    if (!result.built)
    {
        for (const std::string& e : result.errors)
            Log::Error(e + "; the current scene stays");
        return Failed();
    }
    for (const std::string& w : result.warnings)
        Log::Warning(w);
    // The scene has been built despite these errors, so the load still returns true and does not
    // count as failed.
    for (const std::string& e : result.errors)
        Log::Error(e);
    for (EngineSystem* system : engine.Systems())
        system->SceneLoaded(id);
    return true;
}
} // namespace

void SceneManager::LoadScene(std::string_view name)
{
    (void)LoadSceneAsync(name);
}

AsyncOperationPtr SceneManager::LoadSceneAsync(std::string_view name)
{
    auto op = std::make_shared<AsyncOperation>();
    if (!IsPlainName(name) || !SceneExists(name))
    {
        Log::Error("LoadScene: there is no scene '" + std::string(name) + "'; the scenes are: " +
                   []
                   {
                       std::string all;
                       for (const std::string& n : SceneNames())
                           all += (all.empty() ? "" : ", ") + n;
                       return all;
                   }());
        Failed();
        return op; // never done: the caller keeps its scene
    }
    // The view may point at text that is gone by the time the switch runs, so the queued function
    // owns a copy of the name.
    std::string target(name);
    Engine::Current().RequestSceneSwitch(
        [target, op]
        {
            Build(target);
            op->Complete();
        });
    return op;
}

bool SceneManager::LoadSceneImmediately(std::string_view name)
{
    if (!IsPlainName(name))
    {
        Log::Error("LoadScene: '" + std::string(name) + "' is not a scene name");
        return Failed();
    }
    return Build(name);
}

int SceneManager::FailedLoads()
{
    return S().failedLoads;
}

const std::string& SceneManager::ActiveSceneName()
{
    return S().activeName;
}

std::vector<std::string> SceneManager::SceneNames()
{
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::path(Assets::Root()) / "Scenes";
    // With the error_code overloads a missing or unreadable folder ends the loop instead of
    // throwing, and the list is then empty or short.
    for (auto it = std::filesystem::directory_iterator(dir, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json")
            names.push_back(it->path().stem().string());
    // Directory order is unspecified; sorting keeps the list stable.
    std::sort(names.begin(), names.end());
    return names;
}

bool SceneManager::SceneExists(std::string_view name)
{
    if (!IsPlainName(name))
        return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(Assets::PathOf(SceneFile(name)), ec);
}

void SceneManager::AddStartupHook(std::function<void()> hook)
{
    S().hooks.push_back(std::move(hook));
}

void SceneManager::RunStartupHooks()
{
    SceneState& s = S();
    if (s.hooksRan)
        return;
    // Set before the loop, so a hook that calls RunStartupHooks itself does not start a second
    // round.
    s.hooksRan = true;
    for (auto& hook : s.hooks)
        hook();
}

void SceneManager::ResetForTests()
{
    SceneState& s = S();
    s.activeName.clear();
    s.hooks.clear();
    s.hooksRan = false;
}

} // namespace Platform
