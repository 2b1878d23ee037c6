/*
 * Sends each log line to stderr with a level prefix and hands the bare text to registered
 * callbacks. The four level functions go through Write, which reads one process-wide LogState.
 * LogCapture is one such callback, registered for as long as the object lives. Nothing here locks,
 * so callers must not log or change sinks from two threads at once.
 */
#include "platform/core/runtime/Log.h"

#include <cstdio>
#include <map>

namespace Platform
{

namespace
{
struct LogState
{
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool echo = true;
    bool debugEcho = false;
};

LogState& State()
{
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Debug:
        return "[debug] ";
    case LogLevel::Info:
        return "[info] ";
    case LogLevel::Warning:
        return "[warning] ";
    case LogLevel::Error:
        return "[error] ";
    }
    return "";
}
} // namespace

void Log::Debug(std::string_view message)
{
    Write(LogLevel::Debug, message);
}
void Log::Info(std::string_view message)
{
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message)
{
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message)
{
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message)
{
    LogState& state = State();
    // The explicit length matters: a string_view need not end in a null character.
    if (state.echo && (level != LogLevel::Debug || state.debugEcho))
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    // Copy first: a sink may add or remove sinks while it runs.
    auto sinks = state.sinks;
    // Because of the copy, a sink removed during this loop still gets the current line, and one
    // added waits for the next.
    for (auto& [id, sink] : sinks)
        sink(level, message);
}

int Log::AddSink(Sink sink)
{
    LogState& state = State();
    // Ids count up and are not reused, so a stale id cannot remove a later sink.
    int id = state.nextId++;
    state.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id)
{
    State().sinks.erase(id);
}

void Log::SetEchoToStderr(bool echo)
{
    State().echo = echo;
}

void Log::SetDebugEcho(bool echo)
{
    State().debugEcho = echo;
}

LogCapture::LogCapture()
{
    m_sink = Log::AddSink(
        [this](LogLevel level, std::string_view text) {
            // The view may end with the call, so the text is copied.
            m_lines.push_back({level, std::string(text)});
        });
}

LogCapture::~LogCapture()
{
    Log::RemoveSink(m_sink);
}

int LogCapture::Count(LogLevel level, std::string_view fragment) const
{
    int count = 0;
    // An empty fragment is found in every text, so the default argument counts by level alone.
    for (const Line& line : m_lines)
        if (line.level == level && line.text.find(fragment) != std::string::npos)
            ++count;
    return count;
}

} // namespace Platform
