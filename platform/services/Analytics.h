#pragma once
#include "platform/core/data/JsonWriter.h"

#include <string>
#include <string_view>

namespace Platform
{

/// The analytics sink of the game: every event goes to the event log and is
/// appended as one JSON line to analytics.jsonl in the persistent data folder,
/// so a run's events can be read back after the process has ended.
/// What an event carries is the caller's business; this class only delivers it.
class Analytics
{
public:
    /// File name of the event file inside the persistent data folder.
    static constexpr std::string_view FILE_NAME = "analytics.jsonl";

    /// Delivers one event (a complete JSON object). A file that cannot be
    /// written is reported once per path in the log; the event log still gets the line.
    static void Send(const JsonWriter& event);
    /// The event file's full path for the current persistent data folder.
    static std::string FilePath();
    /// Turns the file append off or on again (tests that only look at the event log).
    static void SetFileEnabled(bool enabled);
    /// Events delivered since start-up (file failures included).
    static int SentCount();
};

} // namespace Platform
