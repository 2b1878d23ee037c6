#include "platform/services/Settings.h"

#include "platform/core/data/JsonDocument.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/Log.h"
#include "platform/services/DataFile.h"

#include <cstdlib>
#include <functional>
#include <mutex>
#include <set>
#include <sys/stat.h>

namespace Platform
{

std::string Settings::FilePath()
{
    // An empty variable counts as unset, here and in Lookup.
    if (const char* path = std::getenv("PELLORA_SETTINGS"); path && *path)
        return path;
    return Application::PersistentDataPath() + "/settings.json";
}

namespace
{
/// The settings file as last read. A small file is read at every lookup (it may change while the
/// game runs); a large one only when its size, time or identity changed; the text is parsed again
/// only when it differs.
struct CachedFile
{
    std::string path;
    struct stat identity = {};
    bool haveIdentity = false;
    std::string content;
    size_t contentId = 0;
    std::string problem; ///< why the file's settings are ignored, for the warning
    JsonDocument doc;
};

constexpr size_t READ_EVERY_TIME_BYTES = 64 * 1024;

std::mutex s_mutex;
std::set<std::string> s_said;
int s_fileReads = 0;

bool SameIdentity(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// The file may hold the save key: no part of its text goes into a message, only where the problem is.
std::string WithoutContent(std::string error)
{
    if (size_t at = error.find("; last read: "); at != std::string::npos)
    {
        size_t expected = error.rfind("; expected ");
        error.erase(at, expected != std::string::npos && expected > at ? expected - at : std::string::npos);
    }
    if (size_t at = error.find("the number "); at != std::string::npos && error.ends_with(" is out of range"))
        error.replace(at, error.size() - at, "a number is out of range");
    return error;
}

/// Brings `file` up to date with the file at `path`; the lock is held.
void Refresh(CachedFile& file, const std::string& path)
{
    const bool given = std::getenv("PELLORA_SETTINGS") && *std::getenv("PELLORA_SETTINGS");
    struct stat now = {};
    const bool found = (given ? ::stat(path.c_str(), &now) : ::lstat(path.c_str(), &now)) == 0;
    if (found && file.path == path && file.haveIdentity &&
        now.st_size > static_cast<off_t>(READ_EVERY_TIME_BYTES) && SameIdentity(now, file.identity))
        return;
    ++s_fileReads;
    DataFile::Contents read = DataFile::Read(path, Settings::MAX_FILE_BYTES,
                                             given ? DataFile::Links::Follow : DataFile::Links::Refuse);
    const size_t id = std::hash<std::string>{}(read.problem + '\n' + read.bytes);
    if (file.path == path && file.contentId == id && file.content == read.bytes)
    {
        file.identity = now;
        file.haveIdentity = found;
        return;
    }
    file = CachedFile{};
    file.path = path;
    file.identity = now;
    file.haveIdentity = found;
    file.content = std::move(read.bytes);
    file.contentId = id;
    if (!read.exists)
        return;
    if (!read.problem.empty())
    {
        file.problem = "settings file " + read.problem + "; its settings are ignored";
        return;
    }
    file.doc = JsonDocument::Parse(file.content);
    if (!file.doc.IsValid())
        file.problem =
            "settings file " + path + ": " + WithoutContent(file.doc.Error()) + "; its settings are ignored";
    else if (!file.doc.Root().IsObject())
        file.problem = "settings file " + path + " is not a JSON object; its settings are ignored";
}

CachedFile& Cached()
{
    static CachedFile file;
    return file;
}

/// Says `message` unless it was said for the same content already; the lock is held.
void WarnOnceLocked(const std::string& source, size_t contentId, const std::string& message)
{
    if (s_said.insert(source + '\n' + std::to_string(contentId) + '\n' + message).second)
        Log::Warning(message);
}
} // namespace

std::optional<SettingValue> Settings::Lookup(std::string_view name, std::string_view envName)
{
    std::string env(envName);
    if (const char* value = std::getenv(env.c_str()); value && *value)
        return SettingValue{value, "environment variable " + env, std::hash<std::string>{}(value)};

    const std::string path = FilePath();
    std::lock_guard<std::mutex> lock(s_mutex);
    CachedFile& file = Cached();
    Refresh(file, path);
    const std::string source = "settings file " + path;
    if (!file.problem.empty())
    {
        WarnOnceLocked(source, file.contentId, file.problem);
        return std::nullopt;
    }
    if (!file.doc.IsValid() || !file.doc.Root().Has(name))
        return std::nullopt;
    const DataNode value = file.doc.Root().Member(name);
    if (!value.IsString())
    {
        WarnOnceLocked(source, file.contentId,
                       source + ": \"" + std::string(name) + "\" must be a string; ignored");
        return std::nullopt;
    }
    return SettingValue{value.AsString(), source, file.contentId};
}

int Settings::FileReads()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    return s_fileReads;
}

void Settings::WarnOnce(const SettingValue& setting, const std::string& message)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    WarnOnceLocked(setting.source, setting.contentId, message);
}

} // namespace Platform
