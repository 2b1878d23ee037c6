#pragma once
#include <string>
#include <string_view>

namespace Platform
{

/// One game at a time per data folder. Two processes that both save into one
/// folder would each write over the other's progress, so the second one is
/// refused at start-up with a message that says why. The lock is the
/// operating system's lock on the folder itself: it ends with the process
/// however that ends, so a crash never leaves the folder locked. The file
/// FILE_NAME in the folder names the process that holds it.
class DataFolderLock
{
public:
    static constexpr std::string_view FILE_NAME = "pellora.lock";

    enum class Status
    {
        Held,     ///< this process has the folder
        InUse,    ///< another process has it
        Unusable, ///< the folder cannot be made, or written
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// Makes the folder if needed and takes its lock; `message` says why not (naming the folder).
    Status Acquire(const std::string& folder, std::string* message);
    /// Gives the lock back (also done by the destructor).
    void Release();
    bool IsHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace Platform
