#include "platform/main/DataCheck.h"

#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"

#include <cstdio>

namespace Platform
{

int RunDataCheck()
{
    int problems = 0;
    int files = 0;
    auto report = [&](const std::vector<std::string>& errors)
    {
        for (const std::string& e : errors)
            std::fprintf(stderr, "check-data: %s\n", e.c_str());
        problems += static_cast<int>(errors.size());
        ++files;
    };
    for (const std::string& path : Assets::TemplatePaths())
        report(SceneLoader::CheckTemplateFile(path));
    for (const std::string& name : SceneManager::SceneNames())
        report(SceneLoader::CheckSceneFile("Scenes/" + name + ".json"));
    std::fprintf(stderr, "check-data: %d file(s) checked in %s, %d problem(s)\n", files,
                 Assets::Root().c_str(), problems);
    return problems == 0 ? 0 : 1;
}

} // namespace Platform
