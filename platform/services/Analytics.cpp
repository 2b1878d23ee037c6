#include "platform/services/Analytics.h"

#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/EventLog.h"
#include "platform/core/runtime/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Platform
{

namespace
{
struct AnalyticsState
{
    bool fileEnabled = true;
    std::string reportedPath; ///< the file last reported as unwritable
    int sent = 0;
};

AnalyticsState& S()
{
    static AnalyticsState state;
    return state;
}

// Appends in one write so that two runs sharing a data folder never interleave
// inside a line; a short write is reported like a failed open.
bool AppendLine(const std::string& path, std::string_view line)
{
    FILE* file = std::fopen(path.c_str(), "ab");
    if (!file)
        return false;
    std::string text(line);
    text += '\n';
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    ok = std::fclose(file) == 0 && ok;
    return ok;
}
} // namespace

void Analytics::Send(const JsonWriter& event)
{
    AnalyticsState& s = S();
    ++s.sent;
    EventLog::Write(event);
    if (!s.fileEnabled)
        return;
    std::string path = FilePath();
    if (!AppendLine(path, event.Text()) && path != s.reportedPath)
    {
        s.reportedPath = path;
        Log::Warning("analytics: cannot append to " + path + " (" + std::strerror(errno) +
                     "); events still go to the event log. Check that the data folder is writable.");
    }
}

std::string Analytics::FilePath()
{
    return Application::PersistentDataPath() + "/" + std::string(FILE_NAME);
}

void Analytics::SetFileEnabled(bool enabled)
{
    S().fileEnabled = enabled;
}

int Analytics::SentCount()
{
    return S().sent;
}

} // namespace Platform
