/*
 * Replaces a file through a temporary one in the same folder: create, write in full, flush, close,
 * rename over `path`, flush the folder, then tell StorageSync. A failed write, flush, close or
 * rename removes the temporary file and throws, so `path` keeps its old contents. Copy goes
 * through Write, and RemoveLeftoverTemps matches the names that Write builds.
 */
#include "platform/services/AtomicFile.h"

#include "platform/services/StorageSync.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace Platform
{

namespace
{
bool s_interruptBeforeRename = false;

[[noreturn]] void Fail(const std::string& what, const std::string& path, int err)
{
    throw std::runtime_error(what + " " + path + ": " + std::strerror(err));
}

// "/data/a.json" gives "/data", "/a.json" gives "/", and a bare "a.json" gives ".".
std::string FolderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}
} // namespace

std::string AtomicFile::TempPrefixFor(const std::string& path)
{
    return path + ".tmp";
}

int AtomicFile::RemoveLeftoverTemps(const std::string& path)
{
    std::string prefix = TempPrefixFor(path);
    // For "/data/a.json" this is "a.json.tmp" (10 characters), so a leftover has 16. Without a
    // slash, npos + 1 wraps to 0 and the whole text is kept.
    std::string name = prefix.substr(prefix.find_last_of('/') + 1);
    int removed = 0;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(FolderOf(path), ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    {
        std::string entry = it->path().filename().string();
        // mkostemp's random part is letters and digits.
        bool temp = entry.size() == name.size() + TEMP_SUFFIX_LENGTH && entry.starts_with(name) &&
                    std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(name.size()), entry.end(),
                                [](unsigned char c) { return std::isalnum(c) != 0; });
        if (temp && it->is_regular_file() && std::filesystem::remove(it->path(), ec))
            ++removed;
    }
    return removed;
}

void AtomicFile::SetInterruptBeforeRenameForTests(bool interrupt)
{
    s_interruptBeforeRename = interrupt;
}

void AtomicFile::Write(const std::string& path, std::string_view bytes)
{
    // A name of its own for every write: two processes saving into one folder must never write
    // into each other's temporary file.
    std::string temp = TempPrefixFor(path) + std::string(TEMP_SUFFIX_LENGTH, 'X');
    // mkostemp replaces the trailing X's in place, so `temp` then holds the real name; it demands
    // six of them, which fixes TEMP_SUFFIX_LENGTH.
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        Fail("cannot create", temp, errno);
    size_t done = 0;
    // write may take fewer bytes than asked: if 4 of 10 go out, the next call gets the remaining
    // 6. Empty input skips the loop and makes an empty file.
    while (done < bytes.size())
    {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            // Saved first, because close and unlink may overwrite errno.
            int err = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            Fail("cannot write", temp, err);
        }
        done += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a power loss could leave the new name on
    // incomplete contents.
    if (::fsync(fd) != 0)
    {
        int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        Fail("cannot flush", temp, err);
    }
    if (::close(fd) != 0)
    {
        int err = errno;
        ::unlink(temp.c_str());
        Fail("cannot close", temp, err);
    }
    // The temporary file stays behind on purpose, as after a crash.
    if (s_interruptBeforeRename)
        throw std::runtime_error("write of " + path + " interrupted before the rename (test hook)");
    if (::rename(temp.c_str(), path.c_str()) != 0)
    {
        int err = errno;
        ::unlink(temp.c_str());
        Fail("cannot replace", path, err);
    }
    // The rename itself lives in the folder's entry; flush that too so it survives a power loss.
    int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the new file is already in place, so a failure here is not reported.
    if (dir >= 0)
    {
        ::fsync(dir);
        ::close(dir);
    }
    StorageSync::FileChanged(path);
}

void AtomicFile::Copy(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + from);
    // The source is held in memory before Write starts, so `from` and `to` may be the same file.
    std::stringstream bytes;
    bytes << in.rdbuf();
    if (in.bad())
        throw std::runtime_error("cannot read " + from);
    Write(to, bytes.str());
}

} // namespace Platform
