#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace MirvoLib
{

/// Where the save file lives and how it is kept whole on disk: replaced atomically, an unreadable file
/// copied beside it ("where.bytes.bad", then ".bad.2" ... ".bad.10") before anything overwrites it, and
/// set aside under a dated name for a new game (the latest OLD_FILE_LIMIT of those kept).
class SaveFileStorage
{
public:
    /// Appended unchanged (leading slash included) to the persistent data folder.
    static constexpr std::string_view FILE_NAME = "/where.bytes";
    /// Suffix of the copy kept of an unreadable save file.
    static constexpr std::string_view BAD_FILE_SUFFIX = ".bad";
    /// Copies of unreadable save files kept at most; each different file gets its own.
    static constexpr int BAD_FILE_LIMIT = 10;

    /// A save of this game is a few hundred bytes; a file many times larger is no save of it.
    static constexpr size_t MAX_FILE_BYTES = 1024 * 1024;

    /// What Read() found.
    struct Contents
    {
        bool exists = false; ///< false: nothing at the path at all (a first start)
        std::string bytes;   ///< the whole file, when it could be read
        std::string problem; ///< empty when read; otherwise why the file can be neither read nor replaced
        /// Not read, and the first save replaces it: a symbolic link (never followed), a named pipe, a
        /// device, a file too large to be a save (moved aside first). Why, for the log.
        std::string passedOver;
    };

    /// Persistent data folder + FILE_NAME.
    static std::string Path();
    /// Where the copy number `n` (1 ... BAD_FILE_LIMIT) of an unreadable save file goes.
    static std::string BadFilePath(int n);
    /// Reads the whole file, without following a link or waiting on a pipe. A folder or a file that
    /// cannot be opened or read is a problem; a link, a pipe, a device or a huge file is passed over.
    static Contents Read();
    /// Replaces the file with `bytes` (temporary file, flush, rename). Throws on failure, the old file whole.
    static void Write(std::string_view bytes);
    /// Keeps `bytes`, the unreadable file's, beside it (or moves the file there when no copy fits);
    /// returns what was done, for the log.
    static std::string KeepBadCopy(const std::string& bytes);
    /// Renames the file to the first free "where.bytes.bad..." name; returns what was done, for the log.
    static std::string MoveAside();
    /// Renames the file to an unused dated name beside it ("where.bytes.<date>-<time>.old"); returns that
    /// name, or "" when there was no file. Throws when it cannot be renamed.
    static std::string SetAside();
    /// Copies that SetAside made and that are kept at most: the latest ones.
    static constexpr int OLD_FILE_LIMIT = 5;
    /// Removes SetAside's copies beyond the latest OLD_FILE_LIMIT; returns the paths removed.
    static std::vector<std::string> PruneOldCopies();
    /// Deletes the file if it exists. Throws the file system's errors.
    static void Delete();
};

} // namespace MirvoLib
