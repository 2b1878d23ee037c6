#pragma once
#include "platform/core/data/JsonWriter.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{

/// The event log: one JSON object per line, to stdout or to --events FILE.
class EventLog
{
public:
    /// Writes to this file from now on (empty or "-": stdout). False, with the system's reason in
    /// `error`, when it cannot be opened; the log then goes to stdout.
    static bool Open(const std::string& path, std::string* error = nullptr);
    /// Writes nowhere from now on (the lines are still kept for Lines()).
    static void Discard();
    /// Back to stdout, closing the file. False when a line could not be written (a full disk, a
    /// closed stream, a size limit): that was said once in the log, and the session asked to end with
    /// exit code 1 when it happened.
    static bool Close();
    /// Writes one event line (a complete JSON object). A line that cannot be written is said once
    /// in the log and the session ends in order, with exit code 1; later lines are only kept.
    static void Write(const JsonWriter& event);
    static void WriteLine(std::string_view jsonObject);
    /// The lines written since start, or at least the last KEPT_LINES of them (tests read the record here).
    static const std::vector<std::string>& Lines();
    static constexpr size_t KEPT_LINES = 64;
    static void ClearLines();
};

} // namespace Platform
