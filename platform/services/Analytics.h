#pragma once
#include "platform/core/data/JsonWriter.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform
{

/// The analytics sink of the game: every event goes to the event log and is
/// appended as one JSON line to analytics.jsonl in the persistent data folder,
/// so a run's events can be read back after the process has ended. The file
/// is only appended to when it is a regular file (a link planted in its place
/// is not followed), and it is kept to a bound (ROTATE_BYTES).
/// What an event carries is the caller's business; this class only delivers it.
class Analytics
{
public:
    /// File name of the event file inside the persistent data folder.
    static constexpr std::string_view FILE_NAME = "analytics.jsonl";
    /// The file's bound: once this large it is renamed to FILE_NAME + OLDER_SUFFIX (replacing the
    /// copy there) and a new file starts, so the two together hold at most about twice this.
    static constexpr size_t ROTATE_BYTES = 1024 * 1024;
    static constexpr std::string_view OLDER_SUFFIX = ".1";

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
