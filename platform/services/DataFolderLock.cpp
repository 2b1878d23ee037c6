/*
 * Claims a data folder by holding an exclusive flock on a file inside it for as long as the
 * descriptor stays open. Acquire drops any earlier lock, checks that the folder is usable, locks
 * without waiting, and then writes its process id into the file. A process that is refused reads
 * that id to name the holder in its message.
 */
#include "platform/services/DataFolderLock.h"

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
// Accepts digits only, after trimming: "4711\n" gives "4711", while "47x" or an empty file gives
// an empty string, and the message then names no process.
std::string ReadHolder(int fd)
{
    char text[32] = {};
    ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    std::string pid = n > 0 ? std::string(text, static_cast<size_t>(n)) : std::string();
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
    if (m_fd >= 0)
        ::close(m_fd); // closing the file gives the lock back
    m_fd = -1;
}

DataFolderLock::Status DataFolderLock::Acquire(const std::string& folder, std::string* message)
{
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
    // Creating a file in a folder needs both write and search permission.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return fail(Status::Unusable, "cannot use the data folder " + folder + ": " + std::strerror(errno) +
                                          " (progress could not be saved)");

    std::string path = folder + "/" + std::string(FILE_NAME);
    // Opened without O_TRUNC, since a process about to be refused must not erase the holder's id.
    // O_CLOEXEC keeps a program started by exec from inheriting the descriptor and with it the
    // lock.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return fail(Status::Unusable, "cannot use the data folder " + folder + ": cannot create " + path +
                                          ": " + std::strerror(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        // ReadHolder may change errno, which still has to tell a taken lock from other errors.
        int err = errno;
        std::string holder = ReadHolder(fd);
        ::close(fd);
        if (err != EWOULDBLOCK)
            return fail(Status::Unusable, "cannot use the data folder " + folder + ": cannot lock " + path +
                                              ": " + std::strerror(err));
        return fail(Status::InUse, "the data folder " + folder + " is in use by another game" +
                                       (holder.empty() ? std::string() : " (process " + holder + ")") +
                                       ", which keeps its progress there; close that one first, or give this "
                                       "one a folder of its own with --data-dir DIR");
    }
    // Who holds it, for the message of the one refused.
    std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first, or "99\n" over "12345\n" would leave "99\n45\n". The id is only informative,
    // so failing to write it does not cost the lock.
    if (::ftruncate(fd, 0) == 0)
        (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    m_fd = fd;
    return Status::Held;
}

} // namespace Platform
