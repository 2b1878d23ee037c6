#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{

enum class LogLevel
{
    Debug,
    Info,
    Warning,
    Error,
};

/// The engine's log: debug, information, warning and error lines to stderr (and to any
/// extra sinks, which tests use to record what was logged).
class Log
{
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    /// Writes one line at debug level: to stderr only with SetDebugEcho(true) (--verbose); sinks see it.
    static void Debug(std::string_view message);
    /// Writes one line at information level.
    static void Info(std::string_view message);
    /// Writes one line at warning level.
    static void Warning(std::string_view message);
    /// Writes one line at error level.
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    /// Adds a sink that sees every line; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    /// Stops (or restarts) the copy to stderr; the sinks still see every line.
    static void SetEchoToStderr(bool echo);
    /// Whether debug lines are copied to stderr too (off by default).
    static void SetDebugEcho(bool echo);
};

/// Records every log line while it lives; the tests' view of the log.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line
    {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return m_lines; }
    /// Number of lines at `level` that contain `fragment`.
    int Count(LogLevel level, std::string_view fragment = {}) const;
    void Clear() { m_lines.clear(); }

private:
    std::vector<Line> m_lines;
    int m_sink = -1;
};

} // namespace Platform
