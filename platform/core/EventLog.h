#pragma once
#include "platform/core/JsonWriter.h"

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
    /// Every line written since start (tests read the record here).
    static const std::vector<std::string>& Lines();
    static void ClearLines();
};

} // namespace Platform
