#pragma once
#include <cstddef>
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
    std::string source;   ///< "environment variable PELLORA_SAVE_KEY", "settings file /x/settings.json"
    size_t contentId = 0; ///< the same for the same text of its source (WarnOnce)
};

/// Deployment settings that are not compiled in: an environment variable
/// first, then a key of the settings file, a JSON object of strings found at
/// $PELLORA_SETTINGS or else <persistent data folder>/settings.json. The file
/// in the data folder is read only when it is a regular file (a link planted
/// there is not followed), of at most MAX_FILE_BYTES; a large file is read
/// again only when it changed. Its problems are said once per content, and no
/// message quotes its text: it may hold the save key.
class Settings
{
public:
    static constexpr size_t MAX_FILE_BYTES = 1024 * 1024;

    /// The setting `name` (the file's key) or environment variable `envName`; nullopt when neither sets it.
    /// A settings file that cannot be parsed is ignored and reported once (with line and column).
    static std::optional<SettingValue> Lookup(std::string_view name, std::string_view envName);
    /// Says `message` (a problem with the value of `setting`) once for the content it came from:
    /// again only when that changed. The message must not quote a secret value.
    static void WarnOnce(const SettingValue& setting, const std::string& message);
    /// How many times the file's bytes were read so far (a large file is read only when it changed).
    static int FileReads();
    /// The settings file's path, whether it exists or not.
    static std::string FilePath();
};

} // namespace Platform
