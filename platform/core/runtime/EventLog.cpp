#include "platform/core/runtime/EventLog.h"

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
    bool discard = false;
    std::vector<std::string> lines;
};

EventState& S()
{
    static EventState state;
    return state;
}
} // namespace

bool EventLog::Open(const std::string& path, std::string* error)
{
    Close();
    if (path.empty() || path == "-")
        return true;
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

void EventLog::Close()
{
    if (S().file)
        std::fclose(S().file);
    S().file = nullptr;
    S().discard = false;
}

void EventLog::Write(const JsonWriter& event)
{
    WriteLine(event.Text());
}

void EventLog::WriteLine(std::string_view jsonObject)
{
    EventState& s = S();
    if (!s.discard)
    {
        FILE* out = s.file ? s.file : stdout;
        std::fwrite(jsonObject.data(), 1, jsonObject.size(), out);
        std::fputc('\n', out);
        std::fflush(out);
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
