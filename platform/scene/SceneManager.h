#pragma once
#include "platform/core/tasks/Task.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{

/// Loads scenes by name from assets/Scenes/<Name>.json. A load replaces every
/// object that does not survive scene loads; it happens at the end of the frame.
class SceneManager
{
public:
    /// Switches to the scene at the end of this frame. Unknown names are logged and ignored.
    static void LoadScene(std::string_view name);
    /// The same, as an operation that is done once the new scene exists.
    static AsyncOperationPtr LoadSceneAsync(std::string_view name);
    /// Builds the scene now (start-up and tests; never from inside a frame's callbacks).
    static bool LoadSceneImmediately(std::string_view name);
    /// Name of the scene loaded last ("" before the first).
    static const std::string& ActiveSceneName();
    /// Every scene the app ships, by name (the files under assets/Scenes).
    static std::vector<std::string> SceneNames();
    static bool SceneExists(std::string_view name);
    /// Scene loads that failed since start (no such scene, not JSON, not a scene file); each is logged
    /// where it fails. A headless run ends on one, since nothing would ever change the scene again.
    static int FailedLoads();

    /// Runs once before the first scene loads (the app's start-up hooks).
    static void AddStartupHook(std::function<void()> hook);
    static void RunStartupHooks();
    /// Forgets the hooks and the active scene (tests).
    static void ResetForTests();
};

} // namespace Platform
