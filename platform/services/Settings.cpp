#include "platform/services/Settings.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Platform
{

std::string Settings::FilePath()
{
    if (const char* path = std::getenv("PELLORA_SETTINGS"); path && *path)
        return path;
    return Application::PersistentDataPath() + "/settings.json";
}

std::optional<SettingValue> Settings::Lookup(std::string_view name, std::string_view envName)
{
    std::string env(envName);
    if (const char* value = std::getenv(env.c_str()); value && *value)
        return SettingValue{value, "environment variable " + env};

    std::string path = FilePath();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
    {
        Log::Warning("settings file " + path + " is not a JSON object; its settings are ignored");
        return std::nullopt;
    }
    auto it = doc.find(std::string(name));
    if (it == doc.end())
        return std::nullopt;
    if (!it->is_string())
    {
        Log::Warning("settings file " + path + ": \"" + std::string(name) + "\" must be a string; ignored");
        return std::nullopt;
    }
    return SettingValue{it->get<std::string>(), "settings file " + path};
}

} // namespace Platform
