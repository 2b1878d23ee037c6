#pragma once
#include <string>
#include <string_view>

namespace Platform
{

/// Replaces a file so that a crash or power loss at any moment leaves either
/// the old or the new contents: a temporary file beside it, with a name of its
/// own, is written, flushed to the disk and then renamed over the old one.
class AtomicFile
{
public:
    /// Writes `bytes` to `path`. Throws std::runtime_error (with the path and
    /// the system's reason) on failure; the old file is then untouched.
    static void Write(const std::string& path, std::string_view bytes);
    /// Write's temporary files for `path` are this name followed by TEMP_SUFFIX_LENGTH random characters.
    static std::string TempPrefixFor(const std::string& path);
    static constexpr size_t TEMP_SUFFIX_LENGTH = 6;
    /// Removes the temporary files of `path` that a killed process left; returns how many. Only for a
    /// folder nobody else writes at the time (the data folder lock). Errors are ignored.
    static int RemoveLeftoverTemps(const std::string& path);
    /// Copies `from` to `to`, replacing `to` the same safe way. Throws on failure.
    static void Copy(const std::string& from, const std::string& to);

    /// Test hook: while set, Write stops after flushing the temporary file and
    /// throws, as a crash just before the rename would leave things.
    static void SetInterruptBeforeRenameForTests(bool interrupt);
};

} // namespace Platform
