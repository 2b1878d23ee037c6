#include "platform/services/Settings.h"

#include "platform/core/data/JsonDocument.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <sstream>

namespace Platform
{

std::string Settings::FilePath()
{
    if (const char* path = std::getenv("PELLORA_SETTINGS"); path && *path)
        return path;
    return Application::PersistentDataPath() + "/settings.json";
}

namespace
{
/// Each lookup reads the file again (it may change while the game runs), but a
/// problem with the same file content is said once, not once per setting read.
void WarnOnce(const std::string& path, const std::string& text, const std::string& message)
{
    static std::mutex mutex;
    static std::set<std::string> said;
    std::string key = path + '\n' + std::to_string(std::hash<std::string>{}(text)) + '\n' + message;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!said.insert(std::move(key)).second)
            return;
    }
    Log::Warning(message);
}
} // namespace

std::optional<SettingValue> Settings::Lookup(std::string_view name, std::string_view envName)
{
    std::string env(envName);
    if (const char* value = std::getenv(env.c_str()); value && *value)
        return SettingValue{value, "environment variable " + env};

    std::string path = FilePath();
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
    {
        WarnOnce(path, "", "settings file " + path + " is a folder; its settings are ignored");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    const std::string content = text.str();
    const JsonDocument doc = JsonDocument::Parse(content);
    if (!doc.IsValid())
    {
        WarnOnce(path, content, "settings file " + path + ": " + doc.Error() + "; its settings are ignored");
        return std::nullopt;
    }
    if (!doc.Root().IsObject())
    {
        WarnOnce(path, content, "settings file " + path + " is not a JSON object; its settings are ignored");
        return std::nullopt;
    }
    if (!doc.Root().Has(name))
        return std::nullopt;
    const DataNode value = doc.Root().Member(name);
    if (!value.IsString())
    {
        WarnOnce(path, content,
                 "settings file " + path + ": \"" + std::string(name) + "\" must be a string; ignored");
        return std::nullopt;
    }
    return SettingValue{value.AsString(), "settings file " + path};
}

} // namespace Platform
