#pragma once
#include <cstddef>
#include <string>

namespace Platform
{

/// Opens the files of the data folder, which may not be what they seem: a
/// planted symbolic link to a file elsewhere, a named pipe, a device, a folder.
/// A link is never followed (unless asked for), only a regular file is read or
/// written, nothing waits for a pipe's other end, and no read goes past a bound.
class DataFile
{
public:
    enum class Links
    {
        Refuse, ///< a file of the data folder: a link there was planted
        Follow, ///< a path the user gave: a link there is theirs
    };

    /// Why a file was not read.
    enum class Refusal
    {
        None,
        Link,       ///< a symbolic link, not followed
        Folder,     ///< a folder
        NotRegular, ///< a named pipe, a device, a socket
        TooLarge,   ///< more bytes than allowed
        Failed,     ///< the system refused to open or read it
    };

    struct Contents
    {
        bool exists = false; ///< false: nothing at the path
        std::string bytes;
        Refusal refusal = Refusal::None;
        std::string problem; ///< empty when read; otherwise why not, naming the file
    };

    /// The whole regular file at `path`, when it holds at most `maxBytes`.
    static Contents Read(const std::string& path, size_t maxBytes, Links links = Links::Refuse);
    /// Opens the regular file at `path` for writing (created when missing, emptied when
    /// `truncate`, written at its end when `append`). The descriptor, or -1 with `problem` set.
    static int OpenForWriting(const std::string& path, bool append, bool truncate, std::string* problem);
    /// What the thing at `path` is, for a message: "a symbolic link", "a named pipe", "a folder" ...
    static std::string KindOf(const std::string& path);
};

} // namespace Platform
