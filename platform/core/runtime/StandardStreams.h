#pragma once
#include <string_view>

namespace Platform
{

/// The process's standard streams. Descriptors 0-2 are held from the start, so
/// no file the game opens later can become its stdout or stderr; a write past
/// a file size limit or into a pipe whose reader has gone fails as a write
/// (EFBIG, EPIPE) instead of killing the process before it saves.
class StandardStreams
{
public:
    /// First thing in main: a closed 0, 1 or 2 is taken by /dev/null, opened so
    /// that writes to it fail as they would have; SIGPIPE and SIGXFSZ are ignored.
    static void Secure();
    /// Writes `text` to stdout and flushes it. False when it could not: the reason is
    /// said once, and the session ends in order (progress saved); a reader that went
    /// away (a broken pipe) ends it without failing the run, any other failure fails it.
    static bool WriteOut(std::string_view text);
    /// Whether a write to stdout has failed (the session is ending).
    static bool OutFailed();
    /// Forgets a failed write (tests).
    static void ClearForTests();
};

} // namespace Platform
