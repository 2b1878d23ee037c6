#include "platform/core/runtime/EventLog.h"

#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Platform
{

namespace
{
struct EventState
{
    FILE* file = nullptr;
    std::string path; ///< the file's, for messages
    bool discard = false;
    bool failed = false;
    std::vector<std::string> lines;
};

EventState& S()
{
    static EventState state;
    return state;
}

// A log that lost a line is no record of the run: said once, and the session ends in order.
void Fail(int error)
{
    EventState& s = S();
    if (s.failed)
        return;
    s.failed = true;
    Log::Error("the event log could not be written to " + (s.file ? s.path : std::string("standard output")) +
               " (" + (error ? std::strerror(error) : "write failed") +
               "); the session ends in order, saves, and exits with code 1");
    Application::QuitWithError(1);
}
} // namespace

bool EventLog::Open(const std::string& path, std::string* error)
{
    Close();
    if (path.empty() || path == "-")
        return true;
    S().path = path;
    S().file = std::fopen(path.c_str(), "w");
    if (!S().file)
    {
        if (error)
            *error = std::strerror(errno);
        return false;
    }
    return true;
}

void EventLog::Discard()
{
    Close();
    S().discard = true;
}

bool EventLog::Close()
{
    EventState& s = S();
    bool ok = !s.failed;
    if (s.file)
    {
        errno = 0;
        // The last buffered bytes reach the disk only here (a disk that filled, a quota).
        if (std::fclose(s.file) != 0 && ok)
        {
            ok = false;
            const int error = errno;
            s.file = nullptr;
            Fail(error);
        }
    }
    s.file = nullptr;
    s.path.clear();
    s.discard = false;
    s.failed = false;
    return ok;
}

void EventLog::Write(const JsonWriter& event)
{
    WriteLine(event.Text());
}

void EventLog::WriteLine(std::string_view jsonObject)
{
    EventState& s = S();
    if (!s.discard && !s.failed)
    {
        FILE* out = s.file ? s.file : stdout;
        errno = 0;
        bool ok = std::fwrite(jsonObject.data(), 1, jsonObject.size(), out) == jsonObject.size() &&
                  std::fputc('\n', out) != EOF;
        ok = std::fflush(out) == 0 && ok;
        if (!ok)
        {
            const int error = errno;
            std::clearerr(out);
            Fail(error);
        }
    }
    // Only the recent lines stay in memory: a session of hundreds of rounds
    // would otherwise grow by every event it ever wrote.
    if (s.lines.size() >= 2 * EventLog::KEPT_LINES)
        s.lines.erase(s.lines.begin(), s.lines.begin() + static_cast<std::ptrdiff_t>(EventLog::KEPT_LINES));
    s.lines.emplace_back(jsonObject);
}

const std::vector<std::string>& EventLog::Lines()
{
    return S().lines;
}

void EventLog::ClearLines()
{
    S().lines.clear();
}

} // namespace Platform
