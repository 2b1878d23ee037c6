#include "main/DataCheck.h"

#include "platform/core/runtime/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/DataCheckHooks.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"

#include <cstdio>
#include <functional>
#include <map>
#include <set>

namespace Pellora
{

using namespace Platform;

int RunDataCheck()
{
    int problems = 0;
    int files = 0;
    // Whatever the game would log as an error while loading a file is a problem of
    // that file too (a component refusing its data as it wakes, say), not only what
    // the loader itself reports.
    auto check = [&](const std::function<std::vector<std::string>(std::vector<std::string>&)>& load)
    {
        std::vector<std::string> warnings;
        std::vector<std::string> errors;
        {
            LogCapture log;
            errors = load(warnings);
            for (const LogCapture::Line& line : log.Lines())
                if (line.level == LogLevel::Error)
                    errors.push_back(line.text);
                else if (line.level == LogLevel::Warning)
                    warnings.push_back(line.text);
        }
        for (const std::string& w : warnings)
            std::fprintf(stderr, "check-data: warning: %s\n", w.c_str());
        for (const std::string& e : errors)
            std::fprintf(stderr, "check-data: %s\n", e.c_str());
        problems += static_cast<int>(errors.size());
        ++files;
    };
    Log::SetEchoToStderr(false); // each line is printed once, below, with its file
    for (const std::string& path : Assets::TemplatePaths())
        check([&](std::vector<std::string>&) { return SceneLoader::CheckTemplateFile(path); });
    for (const std::string& name : SceneManager::SceneNames())
        check([&](std::vector<std::string>& warnings)
              { return SceneLoader::CheckSceneFile("Scenes/" + name + ".json", &warnings); });
    // Data may name a template outside Templates/; the game builds it all the same.
    // Checking one may load further ones, so until no new one turns up.
    std::vector<std::string> listed = Assets::TemplatePaths();
    std::set<std::string> checked(listed.begin(), listed.end());
    for (bool more = true; more;)
    {
        more = false;
        for (const std::string& path : Assets::LoadedTemplatePaths())
            if (checked.insert(path).second)
            {
                check([&](std::vector<std::string>&) { return SceneLoader::CheckTemplateFile(path); });
                more = true;
            }
    }
    // The game's own checks read the same files again, so they add problems, not files;
    // what loading them logs has been said above.
    for (const auto& [name, gameCheck] : DataCheckHooks())
        for (const std::string& e : gameCheck())
        {
            std::fprintf(stderr, "check-data: %s\n", e.c_str());
            ++problems;
        }
    Log::SetEchoToStderr(true);
    std::fprintf(stderr, "check-data: %d file(s) checked in %s, %d problem(s)\n", files,
                 Assets::Root().c_str(), problems);
    return problems == 0 ? 0 : 1;
}

} // namespace Pellora
