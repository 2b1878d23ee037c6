#include "platform/services/Analytics.h"

#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/EventLog.h"
#include "platform/core/runtime/Log.h"

#include "platform/services/DataFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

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

// The file has grown to its bound: it becomes the one older copy, and a new file starts. When it
// cannot be renamed nothing more goes in (the returned problem): the bound holds either way.
std::string RotateIfFull(const std::string& path, int& fd)
{
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || st.st_size < static_cast<off_t>(Analytics::ROTATE_BYTES))
        return {};
    ::close(fd);
    fd = -1;
    const std::string older = path + std::string(Analytics::OLDER_SUFFIX);
    if (::rename(path.c_str(), older.c_str()) != 0)
        return "it has reached " + std::to_string(Analytics::ROTATE_BYTES) +
               " bytes and cannot be renamed to " + older + ": " + std::strerror(errno);
    return {};
}

// Appends in one write so that a reader never sees half a line; `problem` says why not.
bool AppendLine(const std::string& path, std::string_view line, std::string& problem)
{
    int fd = DataFile::OpenForWriting(path, true, false, &problem);
    if (fd >= 0)
        problem = RotateIfFull(path, fd);
    if (fd < 0 && problem.empty())
        fd = DataFile::OpenForWriting(path, true, false, &problem);
    if (fd < 0)
        return false;
    std::string text(line);
    text += '\n';
    ssize_t n;
    do
        n = ::write(fd, text.data(), text.size());
    while (n < 0 && errno == EINTR);
    if (n < 0)
        problem = std::strerror(errno);
    else if (static_cast<size_t>(n) != text.size())
        problem = "only part of the line was written";
    if (::close(fd) != 0 && problem.empty())
        problem = std::strerror(errno);
    return problem.empty();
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
    std::string problem;
    if (!AppendLine(path, event.Text(), problem) && path != s.reportedPath)
    {
        s.reportedPath = path;
        Log::Warning("analytics: cannot append to " + path + " (" + problem +
                     "); events still go to the event log");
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
