/*
 * Runs the scene loader's checks over the template files and then the named scenes, follows with
 * the hooks the game registered, and turns the total number of problems into a process exit code.
 * Hooks have to be added before RunDataCheck starts, as it walks their map once.
 */
#include "platform/main/DataCheck.h"

#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"

#include <cstdio>
#include <map>

namespace Platform
{

namespace
{
std::map<std::string, DataCheckHook>& GameChecks()
{
    // Built on first use, so a check can be added even during another file's static
    // initialisation.
    static std::map<std::string, DataCheckHook> checks;
    return checks;
}
} // namespace

void AddDataCheck(const std::string& name, DataCheckHook check)
{
    // A second check under the same name replaces the first; checks run sorted by name.
    GameChecks()[name] = std::move(check);
}

int RunDataCheck()
{
    int problems = 0;
    int files = 0;
    auto report = [&](const std::vector<std::string>& errors)
    {
        for (const std::string& e : errors)
            std::fprintf(stderr, "check-data: %s\n", e.c_str());
        // A file with three errors adds 3 to problems but 1 to files.
        problems += static_cast<int>(errors.size());
        ++files;
    };
    for (const std::string& path : Assets::TemplatePaths())
        report(SceneLoader::CheckTemplateFile(path));
    for (const std::string& name : SceneManager::SceneNames())
        report(SceneLoader::CheckSceneFile("Scenes/" + name + ".json"));
    // The game's own checks read the same files again, so they add problems, not files.
    for (const auto& [name, check] : GameChecks())
        for (const std::string& e : check())
        {
            std::fprintf(stderr, "check-data: %s\n", e.c_str());
            ++problems;
        }
    std::fprintf(stderr, "check-data: %d file(s) checked in %s, %d problem(s)\n", files,
                 Assets::Root().c_str(), problems);
    return problems == 0 ? 0 : 1;
}

} // namespace Platform
