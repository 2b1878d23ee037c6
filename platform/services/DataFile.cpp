/*
 * Opens a path first and examines the open descriptor afterwards, so that what was checked is the
 * very thing read or written, even when the path is replaced in between. Read and OpenForWriting
 * share two helpers: one turns a failed open into a message, the other refuses a descriptor that
 * is no regular file. Read closes its descriptor itself and hands back either bytes or a problem;
 * OpenForWriting leaves an accepted descriptor to its caller.
 */
#include "platform/services/DataFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform
{

namespace
{
std::string KindOfMode(mode_t mode)
{
    if (S_ISLNK(mode))
        return "a symbolic link";
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}

using Refusal = DataFile::Refusal;

// Why `fd` (open on `path`) is no file to use, or Refusal::None when it is a regular file.
Refusal NotRegular(int fd, const std::string& path, std::string& problem)
{
    struct stat st = {};
    if (::fstat(fd, &st) != 0)
    {
        problem = path + " cannot be examined (" + std::strerror(errno) + ")";
        return Refusal::Failed;
    }
    if (S_ISREG(st.st_mode))
        return Refusal::None;
    problem = path + " is " + KindOfMode(st.st_mode) + ", not a regular file";
    return S_ISDIR(st.st_mode) ? Refusal::Folder : Refusal::NotRegular;
}

Refusal OpenProblem(const std::string& path, int error, std::string& problem)
{
    // O_NOFOLLOW refuses a link with ELOOP; a pipe without a reader refuses a non-blocking writer with ENXIO.
    if (error == ELOOP)
    {
        problem = path + " is a symbolic link, which is not followed";
        return Refusal::Link;
    }
    if (error == ENXIO || error == EISDIR)
    {
        // ENXIO alone does not tell a pipe from a socket or a device, so the path is looked at
        // once more.
        const std::string kind = DataFile::KindOf(path);
        problem = path + " is " + kind + ", not a regular file";
        // Compares with the wording in KindOfMode: changing that text there would turn a folder
        // into NotRegular here.
        return kind == "a folder" ? Refusal::Folder : Refusal::NotRegular;
    }
    problem = path + " cannot be opened (" + std::strerror(error) + ")";
    return Refusal::Failed;
}
} // namespace

std::string DataFile::KindOf(const std::string& path)
{
    struct stat st = {};
    // lstat describes a link itself; stat would describe its target.
    if (::lstat(path.c_str(), &st) != 0)
        return "missing";
    return S_ISREG(st.st_mode) ? "a regular file" : KindOfMode(st.st_mode);
}

DataFile::Contents DataFile::Read(const std::string& path, size_t maxBytes, Links links)
{
    Contents contents;
    // Without O_NONBLOCK, opening a named pipe would wait for a writer. O_NOCTTY keeps a terminal
    // from becoming the process's controlling terminal.
    int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
    int fd = ::open(path.c_str(), flags);
    if (fd < 0)
    {
        const int error = errno;
        // Nothing at the path is no refusal: problem stays empty, and only `exists` tells this
        // from an empty file.
        contents.exists = error != ENOENT && error != ENOTDIR;
        if (contents.exists)
            contents.refusal = OpenProblem(path, error, contents.problem);
        return contents;
    }
    contents.exists = true;
    contents.refusal = NotRegular(fd, path, contents.problem);
    // The file's growth while it is read counts too: no more than maxBytes are ever held.
    char buffer[4096];
    while (contents.refusal == Refusal::None)
    {
        // A file of exactly maxBytes passes: with a limit of 32, 32 bytes are kept and the next
        // read gives 0. If 40 bytes arrive at once, 0 + 40 > 32 refuses them before they are
        // appended.
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            contents.problem = path + " cannot be read (" + std::strerror(errno) + ")";
            contents.refusal = Refusal::Failed;
        }
        else if (n == 0)
            break;
        else if (contents.bytes.size() + static_cast<size_t>(n) > maxBytes)
        {
            contents.problem = path + " is larger than " + std::to_string(maxBytes) + " bytes";
            contents.refusal = Refusal::TooLarge;
        }
        else
            contents.bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    // An error partway drops what was already read, so a caller is not handed part of a file.
    if (!contents.problem.empty())
        contents.bytes.clear();
    return contents;
}

int DataFile::OpenForWriting(const std::string& path, bool append, bool truncate, std::string* problem)
{
    int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    // The mode 0644 counts only for a file created here, and the umask may narrow it.
    int fd = ::open(path.c_str(), flags | (append ? O_APPEND : 0), 0644);
    std::string why;
    if (fd < 0)
    {
        OpenProblem(path, errno, why);
        if (problem)
            *problem = why;
        return -1;
    }
    // Emptied only once it is known to be a regular file: O_TRUNC would cut whatever the path names.
    NotRegular(fd, path, why);
    if (why.empty() && truncate && ::ftruncate(fd, 0) != 0)
        why = path + " cannot be emptied (" + std::strerror(errno) + ")";
    if (!why.empty())
    {
        ::close(fd);
        if (problem)
            *problem = why;
        return -1;
    }
    // The caller must close it; it is still in non-blocking mode.
    return fd;
}

} // namespace Platform
