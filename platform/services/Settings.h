#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Platform
{

/// A deployment setting's value and where it came from (for messages; the
/// value itself may be secret and is never put into a message).
struct SettingValue
{
    std::string value;
    std::string source; ///< "environment variable PELLORA_SAVE_KEY", "settings file /x/settings.json"
};

/// Deployment settings that are not compiled in: an environment variable
/// first, then a key of the settings file, a JSON object of strings found at
/// $PELLORA_SETTINGS or else <persistent data folder>/settings.json.
class Settings
{
public:
    /// The setting `name` (the file's key) or environment variable `envName`; nullopt when neither sets it.
    /// A settings file that cannot be parsed is ignored and reported once (with line and column).
    static std::optional<SettingValue> Lookup(std::string_view name, std::string_view envName);
    /// The settings file's path, whether it exists or not.
    static std::string FilePath();
};

} // namespace Platform
