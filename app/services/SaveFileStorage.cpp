#include "app/services/SaveFileStorage.h"

#include "platform/core/runtime/Application.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/StorageSync.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace MirvoLib
{

std::string SaveFileStorage::Path()
{
    return Platform::Application::PersistentDataPath() + std::string(FILE_NAME);
}

std::string SaveFileStorage::BadFilePath(int n)
{
    std::string path = Path() + std::string(BAD_FILE_SUFFIX);
    return n <= 1 ? path : path + "." + std::to_string(n);
}

SaveFileStorage::Contents SaveFileStorage::Read()
{
    Contents contents;
    std::string path = Path();
    std::error_code ec;
    std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status))
        return contents;
    contents.exists = true;
    // A folder (or a device, a pipe) where the save file belongs holds no progress to read, and nothing
    // could replace it: the store stops rather than play a game that forgets.
    if (!std::filesystem::is_regular_file(status))
    {
        contents.problem = "the save file " + path + " is " +
                           (std::filesystem::is_directory(status) ? "a folder" : "not a regular file") +
                           ", so progress can be neither read nor saved; move it out of the way";
        return contents;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
    {
        contents.problem = "the save file " + path + " cannot be opened (" + std::strerror(errno) +
                           "), so progress can be neither read nor saved";
        return contents;
    }
    try
    {
        contents.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    catch (const std::exception&)
    {
        in.setstate(std::ios::badbit);
    }
    if (in.bad())
        contents.problem =
            "the save file " + path + " cannot be read, so progress can be neither read nor saved";
    return contents;
}

void SaveFileStorage::Write(std::string_view bytes)
{
    // Temporary file, flush, rename: a crash mid-save leaves the previous file whole.
    Platform::AtomicFile::Write(Path(), bytes);
}

std::string SaveFileStorage::KeepBadCopy(const std::string& bytes)
{
    for (int n = 1; n <= BAD_FILE_LIMIT; ++n)
    {
        std::string badPath = BadFilePath(n);
        std::error_code ec;
        if (std::filesystem::exists(badPath, ec))
        {
            std::ifstream kept(badPath, std::ios::binary);
            std::string keptBytes((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
            if (kept && keptBytes == bytes)
                return "the same bytes are kept already as " + badPath;
            continue;
        }
        try
        {
            Platform::AtomicFile::Write(badPath, bytes);
            return "a copy was kept as " + badPath;
        }
        catch (const std::exception& copyError)
        {
            // No room for a copy: moving the file aside keeps it all the same.
            std::filesystem::rename(Path(), badPath, ec);
            if (!ec)
                return "it was moved to " + badPath;
            return "no copy could be kept (" + std::string(copyError.what()) + ")";
        }
    }
    return std::to_string(BAD_FILE_LIMIT) + " copies of unreadable save files are kept already (" +
           BadFilePath(1) + " ...), so this one is not";
}

std::string SaveFileStorage::SetAside()
{
    std::string path = Path();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return {};
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string aside = path + "." + stamp + ".old";
    for (int n = 2; std::filesystem::exists(aside, ec); ++n)
        aside = path + "." + stamp + "-" + std::to_string(n) + ".old";
    std::filesystem::rename(path, aside);
    Platform::StorageSync::FileChanged(path);
    return aside;
}

void SaveFileStorage::Delete()
{
    std::string path = Path();
    std::error_code ec;
    if (std::filesystem::exists(path, ec))
    {
        std::filesystem::remove(path);
        Platform::StorageSync::FileChanged(path);
    }
}

} // namespace MirvoLib
