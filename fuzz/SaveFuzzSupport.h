#pragma once
// The save-store checks shared by the save-file and record-text fuzz targets:
// load the bytes as "where.bytes", then save and load again.
#include "app/services/LocalSaveData.h"
#include "app/services/SaveFileStorage.h"
#include "app/services/SaveKeySetting.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/engine/Engine.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/Log.h"
#include "platform/core/runtime/Random.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace FuzzSupport
{

using Entries = std::vector<std::pair<std::string, std::string>>;

/// The default key, nothing from the environment or a settings file.
inline void UseDefaultSaveKey()
{
    ::unsetenv(std::string(MirvoLib::SaveKeySetting::ENV_NAME).c_str());
    ::setenv("PELLORA_SETTINGS", (ScratchDir() + "/no-settings.json").c_str(), 1);
    MirvoLib::SaveKeySetting::Reload();
    Platform::Application::SetHeadless(true);
    Platform::Application::SetPersistentDataPath(ScratchDir() + "/data");
    std::filesystem::create_directories(ScratchDir() + "/data");
}

struct LoadOutcome
{
    Entries entries;
    bool rejected = false;    ///< the file could not be read and the store started fresh
    bool notTheGames = false; ///< the file decrypted but is no save of the game: kept aside, level 0
};

/// Puts `fileBytes` where the store looks and creates a store in a fresh
/// engine. Must hold: the store always holds the data version; a file it
/// cannot read is reported in one error line that names it, stays in place
/// until the next save and is also kept beside it as the ".bad" copy; a file
/// that decrypts but is no save of the game is said in a warning that names
/// it, kept as the ".bad" copy first and then rewritten at once.
inline LoadOutcome LoadStore(std::string_view fileBytes)
{
    using MirvoLib::LocalSaveData;
    using MirvoLib::SaveFileStorage;
    const std::string path = SaveFileStorage::Path();
    const std::string badPath = path + std::string(SaveFileStorage::BAD_FILE_SUFFIX);
    std::filesystem::remove(badPath);
    WriteFile(path, fileBytes);

    LoadOutcome outcome;
    Platform::Random::InitState(7);
    auto engine = std::make_unique<Platform::Engine>();
    Platform::LogCapture log;
    LocalSaveData& store = LocalSaveData::Create();
    outcome.entries = store.Entries();
    Check(store.GetString(std::string(LocalSaveData::DATA_VERSION_KEY), "") ==
              LocalSaveData::DATA_VERSION_VALUE,
          "a loaded store does not hold the data version");

    int errors = log.Count(Platform::LogLevel::Error);
    outcome.rejected = errors > 0;
    if (outcome.rejected)
    {
        Check(errors == 1, "an unreadable save file gives more than one error line");
        Check(log.Count(Platform::LogLevel::Error, path) == 1, "the error line does not name the save file");
        Check(outcome.entries.size() == 1, "a store that rejected its file holds more than the data version");
        Check(ReadFile(badPath) == fileBytes, "the copy of the unreadable file differs from it");
        Check(ReadFile(path) == fileBytes, "the unreadable file was replaced before any save");
    }
    else if ((outcome.notTheGames =
                  log.Count(Platform::LogLevel::Warning, path + " is no save of this game") > 0))
    {
        Check(outcome.entries.size() == 1,
              "a store that set its file aside holds more than the data version");
        Check(ReadFile(badPath) == fileBytes,
              "the copy of a file that is no save of the game differs from it");
        Check(ReadFile(path) != fileBytes, "a file that is no save of the game was not rewritten at once");
    }
    else
    {
        Check(!std::filesystem::exists(badPath), "a save of the game was copied aside");
    }
    // Destroying the store saves: the dirty flag is always set after a load.
    engine.reset();
    Check(std::filesystem::exists(path), "no save file after the store was destroyed");
    return outcome;
}

/// Loads what the previous store saved; it must give the same entries, in the same order.
inline void CheckReloadGivesSameEntries(const Entries& before)
{
    // The format strips NULs at the start of the record text, so a first key
    // that begins with one cannot come back as it was (no code stores such a key).
    if (!before.empty() && !before.front().first.empty() && before.front().first.front() == '\0')
        return;
    std::string saved = ReadFile(MirvoLib::SaveFileStorage::Path());
    LoadOutcome again = LoadStore(saved);
    Check(!again.rejected, "the store cannot read the file it saved");
    Check(again.entries == before, "a reload of what was saved gives another map");
}

} // namespace FuzzSupport
