#pragma once
#include <functional>
#include <string>

namespace Platform
{

/// Hears every change to a file of the persistent data folder, so that a
/// platform whose files live in memory until copied out (a browser page, whose
/// folder is mirrored into IndexedDB) can persist it at once. Desktop installs
/// no handler: a file is on the disk once written.
class StorageSync
{
public:
    using Handler = std::function<void(const std::string& path)>;

    /// Installs the platform's handler (nullptr removes it).
    static void SetHandler(Handler handler);
    /// Whether a handler is installed: files last only once copied out, and the
    /// platform can end without a quit (a browser tab closing), so what must
    /// last is written as soon as it changes.
    static bool IsActive();
    /// Called after `path` was written, replaced or removed.
    static void FileChanged(const std::string& path);
};

} // namespace Platform
