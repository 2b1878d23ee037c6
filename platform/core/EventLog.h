#pragma once
#include "platform/core/JsonWriter.h"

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
    /// Writes to this file from now on (empty: stdout). Returns false if it cannot be opened.
    static bool Open(const std::string& path);
    static void Close();
    /// Writes one event line (a complete JSON object).
    static void Write(const JsonWriter& event);
    static void WriteLine(std::string_view jsonObject);
    /// The lines written since start, or at least the last KEPT_LINES of them (tests read the record here).
    static const std::vector<std::string>& Lines();
    static constexpr size_t KEPT_LINES = 64;
    static void ClearLines();
};

} // namespace Platform
