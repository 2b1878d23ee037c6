/*
 * Takes an exclusive flock on the data folder and keeps it for as long as the folder's descriptor
 * stays open. Acquire first makes and checks the folder, then locks it, and only then writes the
 * process id into the file inside. That file is a note for the message shown to a refused process;
 * it plays no part in the locking, so failing to write it does not change the result.
 */
#include "platform/services/DataFolderLock.h"

#include "platform/core/runtime/Log.h"
#include "platform/services/DataFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace Platform
{

namespace
{
std::string ReadHolder(const std::string& path)
{
    // A missing or refused file gives no bytes and so an empty id. "1234\n" becomes "1234", while
    // "12a4" has a non-digit at index 2 and is dropped, so no other text reaches the message.
    std::string pid = DataFile::Read(path, 32).bytes;
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' '))
        pid.pop_back();
    return pid.find_first_not_of("0123456789") == std::string::npos ? pid : std::string();
}
} // namespace

DataFolderLock::~DataFolderLock()
{
    Release();
}

void DataFolderLock::Release()
{
    // Descriptor 0 is valid, hence -1 for "none"; a second call finds -1 and does nothing.
    if (m_fd >= 0)
        ::close(m_fd); // closing the file gives the lock back
    m_fd = -1;
}

DataFolderLock::Status DataFolderLock::Acquire(const std::string& folder, std::string* message)
{
    // A lock already held by this object would refuse the new one, since flock treats two separate
    // opens of a folder as rivals even within one process.
    Release();
    auto fail = [&](Status status, const std::string& why)
    {
        if (message)
            *message = why;
        return status;
    };
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return fail(Status::Unusable, "cannot use the data folder " + folder + ": " + ec.message());
    if (!std::filesystem::is_directory(folder, ec))
        return fail(Status::Unusable, "cannot use the data folder " + folder + ": it is not a folder");
    // Creating a file in a folder needs both write and search permission on it.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return fail(Status::Unusable, "cannot use the data folder " + folder + ": " + std::strerror(errno) +
                                          " (progress could not be saved)");

    // The lock is the folder's own: a file planted in the lock file's place cannot take it away.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return fail(Status::Unusable, "cannot use the data folder " + folder + ": " + std::strerror(errno));
    const std::string path = folder + "/" + std::string(FILE_NAME);
    // LOCK_NB makes a taken lock fail at once with EWOULDBLOCK instead of waiting for the other
    // process to end.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        // Kept first, because close may change errno.
        int err = errno;
        ::close(fd);
        if (err != EWOULDBLOCK)
            return fail(Status::Unusable,
                        "cannot use the data folder " + folder + ": cannot lock it: " + std::strerror(err));
        std::string holder = ReadHolder(path);
        return fail(Status::InUse, "the data folder " + folder + " is in use by another game" +
                                       (holder.empty() ? std::string() : " (process " + holder + ")") +
                                       ", which keeps its progress there; close that one first, or give this "
                                       "one a folder of its own with --data-dir DIR");
    }
    // From here on Release gives the lock back; the steps below only write the note.
    m_fd = fd;
    // Who holds it, for the message of the one refused; never written through a link or into a pipe.
    std::string problem;
    // Emptied first, or a shorter id would leave digits behind: "99\n" written over "12345\n"
    // would read "99\n45\n", which ReadHolder rejects.
    int record = DataFile::OpenForWriting(path, false, true, &problem);
    if (record < 0)
    {
        Log::Warning("the lock file " + problem +
                     "; it is left alone (the folder is locked all the same, but a "
                     "second game started on it cannot say which process has it)");
        return Status::Held;
    }
    std::string pid = std::to_string(::getpid()) + "\n";
    (void)!::write(record, pid.data(), pid.size());
    ::close(record);
    return Status::Held;
}

} // namespace Platform
