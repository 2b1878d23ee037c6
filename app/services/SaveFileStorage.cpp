/*
 * Reads, replaces, sets aside and deletes the one save file at Path(), and looks after two
 * families of files beside it: numbered copies of unreadable saves and dated copies left by new
 * games. Paths are worked out afresh in each call, so the only state shared between calls is the
 * folder itself. Read reports trouble as text in its result, while Write, SetAside and Delete let
 * exceptions through.
 */
#include "app/services/SaveFileStorage.h"

#include "app/services/Utils.h"
#include "platform/core/runtime/Application.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/DataFile.h"
#include "platform/services/StorageSync.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

namespace MirvoLib
{

std::string SaveFileStorage::Path()
{
    return Platform::Application::PersistentDataPath() + std::string(FILE_NAME);
}

std::string SaveFileStorage::BadFilePath(int n)
{
    std::string path = Path() + std::string(BAD_FILE_SUFFIX);
    // Copy 1 has no number: 1 gives ".bad", 2 gives ".bad.2".
    return n <= 1 ? path : path + "." + std::to_string(n);
}

SaveFileStorage::Contents SaveFileStorage::Read()
{
    using Refusal = Platform::DataFile::Refusal;
    Contents contents;
    const std::string path = Path();
    Platform::DataFile::Contents file = Platform::DataFile::Read(path, MAX_FILE_BYTES);
    contents.exists = file.exists;
    contents.bytes = std::move(file.bytes);
    switch (file.refusal)
    {
    case Refusal::None:
        break;
    case Refusal::Link:
    case Refusal::NotRegular:
        // Not followed, never read; the first save puts a save file in its place, and a link's target
        // stays as it was.
        contents.passedOver = "the save file " + file.problem;
        break;
    // Reading has a side effect here: MoveAside renames the file at once, and its answer becomes
    // part of the log text.
    case Refusal::TooLarge:
        contents.passedOver =
            "the save file " + file.problem + ", far more than a save of this game holds; " + MoveAside();
        break;
    case Refusal::Folder:
        // A folder where the save file belongs holds no progress to read, and nothing could replace it:
        // the store stops rather than play a game that forgets.
        contents.problem = "the save file " + path +
                           " is a folder, so progress can be neither read nor saved; move it out of the way";
        break;
    // This goes into problem and not passedOver, because passedOver tells the caller that the next
    // save may replace the file.
    case Refusal::Failed:
        contents.problem = "the save file " + file.problem + ", so progress can be neither read nor saved";
        break;
    }
    return contents;
}

void SaveFileStorage::Write(std::string_view bytes)
{
    // Temporary file, flush, rename: a crash mid-save leaves the previous file whole.
    Platform::AtomicFile::Write(Path(), bytes);
}

// Tries the names in order and uses the first free one. Meeting the same bytes on the way ends the
// search, so one broken file that is loaded again and again takes up a single name.
std::string SaveFileStorage::KeepBadCopy(const std::string& bytes)
{
    for (int n = 1; n <= BAD_FILE_LIMIT; ++n)
    {
        std::string badPath = BadFilePath(n);
        Platform::DataFile::Contents kept = Platform::DataFile::Read(badPath, MAX_FILE_BYTES);
        if (kept.exists)
        {
            // Something at the name that could not be read cannot be compared, so it counts as a
            // different copy and the name as taken.
            if (kept.problem.empty() && kept.bytes == bytes)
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
            std::error_code ec;
            // The error code overload keeps a failed rename from throwing, so the reason the copy
            // failed can still be returned.
            std::filesystem::rename(Path(), badPath, ec);
            if (!ec)
                return "it was moved to " + badPath;
            return "no copy could be kept (" + std::string(copyError.what()) + ")";
        }
    }
    return std::to_string(BAD_FILE_LIMIT) + " copies of unreadable save files are kept already (" +
           BadFilePath(1) + " ...), so this one is not";
}

std::string SaveFileStorage::MoveAside()
{
    for (int n = 1; n <= BAD_FILE_LIMIT; ++n)
    {
        std::string badPath = BadFilePath(n);
        // Anything at the name makes it taken, whatever its kind, since a rename onto an existing
        // file would replace it.
        if (Platform::DataFile::KindOf(badPath) != "missing")
            continue;
        std::error_code ec;
        std::filesystem::rename(Path(), badPath, ec);
        if (ec)
            return "it could not be moved aside (" + ec.message() + ")";
        Platform::StorageSync::FileChanged(Path());
        return "it was moved to " + badPath;
    }
    return std::to_string(BAD_FILE_LIMIT) + " copies of unreadable save files are kept already (" +
           BadFilePath(1) + " ...), so this one is not";
}

namespace
{
/// A copy that SetAside made: "where.bytes.<date>-<time>.old", or "...-<time>-<n>.old" for the n-th
/// in the same second.
struct OldCopy
{
    // Date and time in fifteen characters, largest unit first, so that comparing the texts
    // compares the times.
    std::string stamp;
    int n = 1;
    std::filesystem::path file;
};

// Rebuilds the list of copies from the file names alone, latest first; SetAside and PruneOldCopies
// both rely on that naming.
std::vector<OldCopy> OldCopiesOf(const std::string& path)
{
    // FILE_NAME starts with a slash, so one is found in the path; the prefix comes out as
    // "where.bytes.".
    const std::string prefix = path.substr(path.find_last_of('/') + 1) + ".";
    std::vector<OldCopy> copies;
    std::error_code ec;
    // An error ends the loop instead of throwing, and the copies found so far are still returned.
    for (auto it = std::filesystem::directory_iterator(path.substr(0, path.find_last_of('/')), ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix) || !name.ends_with(".old"))
            continue;
        // The 4 is the length of ".old"; what stays is the stamp, with "-<n>" after it for a
        // numbered copy.
        std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - 4);
        OldCopy copy{middle.substr(0, 15), 1, it->path()};
        // The stamp fills indexes 0 to 14 and the hyphen is at 15, so the number starts at 16. If
        // it does not parse, it counts as 1.
        if (middle.size() > 16 && middle[15] == '-')
            copy.n = Utils::ParseInt(middle.substr(16), 1);
        copies.push_back(std::move(copy));
    }
    // Latest first.
    std::sort(copies.begin(), copies.end(),
              [](const OldCopy& a, const OldCopy& b)
              { return a.stamp != b.stamp ? a.stamp > b.stamp : a.n > b.n; });
    return copies;
}
} // namespace

std::string SaveFileStorage::SetAside()
{
    std::string path = Path();
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone is still renamed out
    // of the way.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
        return {};
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    // The format has to stay fifteen characters long, because OldCopiesOf cuts the stamp off at
    // that length.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // After the latest copy of the same second, so that the names keep the order of the new games.
    int n = 1;
    // One more than the highest number, not the first gap: with copies 1 and 3 in this second, n
    // becomes 4.
    for (const OldCopy& copy : OldCopiesOf(path))
        if (copy.stamp == stamp)
            n = std::max(n, copy.n + 1);
    std::string aside = path + "." + stamp + (n > 1 ? "-" + std::to_string(n) : std::string()) + ".old";
    // Throws on failure, so StorageSync is told only about a rename that happened.
    std::filesystem::rename(path, aside);
    Platform::StorageSync::FileChanged(path);
    return aside;
}

std::vector<std::string> SaveFileStorage::PruneOldCopies()
{
    std::vector<OldCopy> copies = OldCopiesOf(Path());
    std::vector<std::string> removed;
    std::error_code ec;
    // The list is latest first, so removal starts at index 5: of seven copies, those at 5 and 6
    // go. A copy that cannot be removed is left out of the result and the loop goes on.
    for (size_t i = static_cast<size_t>(OLD_FILE_LIMIT); i < copies.size(); ++i)
        if (std::filesystem::remove(copies[i].file, ec))
            removed.push_back(copies[i].file.string());
    return removed;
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
