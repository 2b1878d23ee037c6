/*
 * Keeps the game's entries in memory as text and mirrors them to one encrypted save file. Saving
 * joins the entries into record text, encrypts it and writes the vector and the base64 block
 * together; loading goes the same way back and then checks that the records are this game's.
 * Changes only raise flags, and the triggers near the end decide when Save runs. A file whose
 * bytes were read but prove unusable is copied aside before it is replaced, while a problem noted
 * in m_unusable keeps the triggers from writing at all.
 */
#include "app/services/LocalSaveData.h"

// [SECTION] Creation and map access
// [SECTION] Save and load
// [SECTION] Save triggers
// [SECTION] Encryption

#include "app/services/SaveFileCodec.h"
#include "app/services/SaveKeySetting.h"
#include "app/services/Utf8.h"
#include "app/services/Utils.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Handle.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/Log.h"
#include "platform/services/StorageSync.h"

#include <stdexcept>

namespace MirvoLib
{

namespace
{
Platform::Handle<LocalSaveData> s_instance;

/// The key the game keeps its level under (BreakObjectManager::LEVEL_KEY): a whole number, 0 or more.
constexpr std::string_view LEVEL_KEY = "level";

// A stored text shown in a message: short, on one line.
std::string Shown(std::string_view text)
{
    std::string out;
    // The cast matters where char is signed: without it the bytes of a multi-byte UTF-8 character
    // would be negative, compare below 0x20 and turn into question marks.
    for (char c : text.substr(0, 24))
        out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    return "\"" + out + (text.size() > 24 ? "...\"" : "\"");
}

/// Why a save file that decrypted is still no save of this game, or "" when it is one.
std::string NotTheGames(std::string_view iv, const SaveFileCodec::Records& records, const std::string& path)
{
    // The checks run from the vector to the single entries, and the first reason found is
    // returned.
    if (iv.find_first_not_of(SaveCipher::IV_ALPHABET) != std::string_view::npos)
        return "its initialisation vector holds characters the game never writes (it is damaged)";
    if (records.entries.empty())
        return "none of its lines is a key=value record";
    // The result points into `records`, which does not change here, so it stays valid until the
    // function returns.
    const auto find = [&](std::string_view key) -> const std::string*
    {
        for (const auto& [k, v] : records.entries)
            if (k == key)
                return &v;
        return nullptr;
    };
    const std::string* version = find(LocalSaveData::DATA_VERSION_KEY);
    // Foreign lines count against the file only when the version entry is missing as well. With a
    // matching version they are merely reported further down and skipped.
    if (!version)
        return records.foreignLines > 0
                   ? "its lines are not the game's records (line " +
                         std::to_string(records.firstForeignLine) +
                         " is no key=value record, and the data version entry is missing)"
                   : "it has no data version entry";
    if (*version != LocalSaveData::DATA_VERSION_VALUE)
        return "it is of another data version (" + Shown(*version) + ", this game reads " +
               std::string(LocalSaveData::DATA_VERSION_VALUE) + ")";
    // A missing level is accepted; only one that is present has to be a whole number of 0 or more.
    if (const std::string* level = find(LEVEL_KEY))
    {
        // The fallback of −1 puts unreadable text and negative numbers into the same branch, and
        // the second parse with fallback 0 separates them: "-3" gives −3 and is reported as below
        // 0, while "abc" gives 0 and is reported as no whole number.
        const int value = Utils::ParseInt(*level, -1);
        if (value < 0)
            return Utils::ParseInt(*level, 0) < 0 ? "its level " + Shown(*level) + " is below 0"
                                                  : "its level " + Shown(*level) +
                                                        " is no whole number the game "
                                                        "can read";
    }
    if (records.foreignLines > 0)
        Platform::Log::Warning("LocalSaveData: " + std::to_string(records.foreignLines) +
                               " line(s) of the save file " + path + " (the first is line " +
                               std::to_string(records.firstForeignLine) +
                               ") are no key=value records; they are skipped");
    return {};
}
} // namespace

// ---------------------------------------------------------------------------
// [SECTION] Creation and map access
// ---------------------------------------------------------------------------

LocalSaveData* LocalSaveData::instance()
{
    return s_instance.Get();
}

LocalSaveData& LocalSaveData::Create()
{
    if (LocalSaveData* live = s_instance.Get())
        return *live;
    Platform::GameObject& object = Platform::GameObject::Create("LocalSaveData");
    LocalSaveData& store = object.AddComponent<LocalSaveData>();
    s_instance = store;
    return store;
}

const std::string& LocalSaveData::EncryptKey()
{
    return SaveKeySetting::Key();
}

void LocalSaveData::Awake()
{
    // Goes in before anything can fail, so the store has its version entry even when the key
    // setting has a problem. It also raises m_update, which a load does not lower, so the first
    // save after a start writes even if no entry was changed.
    SetString(std::string(DATA_VERSION_KEY), std::string(DATA_VERSION_VALUE));
    if (std::string problem = SaveKeySetting::Problem(); !problem.empty())
    {
        // From here on SaveOnTrigger returns at once, so the triggers leave an existing file as it
        // is. The file is not read either; the entries work in memory only.
        m_unusable = problem;
        Platform::Log::Error("LocalSaveData: " + problem);
        return;
    }
    Load();
}

// Searches the entries one by one in stored order. The pointer leads into m_dataBox, so adding or
// erasing an entry can invalidate it.
std::pair<std::string, std::string>* LocalSaveData::Find(const std::string& key)
{
    for (auto& entry : m_dataBox)
        if (entry.first == key)
            return &entry;
    return nullptr;
}

const std::pair<std::string, std::string>* LocalSaveData::Find(const std::string& key) const
{
    // The cast only reuses the search above, which changes nothing; the return type makes the
    // entry const again.
    return const_cast<LocalSaveData*>(this)->Find(key);
}

bool LocalSaveData::SetString(const std::string& key, const std::string& value)
{
    if (std::string problem = SaveFileCodec::EntryProblem(key, value); !problem.empty())
    {
        // Stored, it would be lost or misread at the next start, and could even overwrite another entry.
        Platform::Log::Error("LocalSaveData.SetString: " + problem + "; refused, nothing is stored");
        return false;
    }
    // Overwriting in place keeps the keys unique and the order of the entries stable.
    if (auto* entry = Find(key))
        entry->second = value;
    else
        m_dataBox.emplace_back(key, value);
    // Both flags go up even if the value is the same as before. m_update stays up until a save
    // succeeds, m_changedThisFrame only until the next LateUpdate.
    m_update = m_changedThisFrame = true;
    return true;
}

bool LocalSaveData::SetInt(const std::string& key, int value)
{
    // Numbers are stored as text, so the refusals of SetString apply to them too.
    return SetString(key, Utils::IntToText(value));
}

bool LocalSaveData::SetFloat(const std::string& key, float value)
{
    return SetString(key, Utils::FloatToText(value));
}

std::string LocalSaveData::GetString(const std::string& key, const std::string& defaultValue) const
{
    const auto* entry = Find(key);
    return entry ? entry->second : defaultValue;
}

int LocalSaveData::GetInt(const std::string& key, int defaultValue) const
{
    const auto* entry = Find(key);
    // The default serves twice: for a missing key, and as the fallback handed to ParseInt for text
    // it cannot read.
    return entry ? Utils::ParseInt(entry->second, defaultValue) : defaultValue;
}

float LocalSaveData::GetFloat(const std::string& key, float defaultValue) const
{
    const auto* entry = Find(key);
    return entry ? Utils::ParseFloat(entry->second, defaultValue) : defaultValue;
}

bool LocalSaveData::HasKey(const std::string& key) const
{
    return Find(key) != nullptr;
}

void LocalSaveData::DeleteKey(const std::string& key)
{
    auto* entry = Find(key);
    if (!entry)
        return;
    // The pointer's distance from the start of the vector is the entry's index: the third entry
    // gives 2.
    m_dataBox.erase(m_dataBox.begin() + (entry - m_dataBox.data()));
    m_update = m_changedThisFrame = true;
}

void LocalSaveData::DeleteAll()
{
    // This drops the data version entry as well. A file saved without it would be rejected by
    // NotTheGames at the next load, which is why Reset adds it again.
    m_dataBox.clear();
    m_update = m_changedThisFrame = true;
}

void LocalSaveData::Reset()
{
    DeleteAll();
    SetString(std::string(DATA_VERSION_KEY), std::string(DATA_VERSION_VALUE));
    // Called directly and not through SaveOnTrigger, so an exception from the save reaches the
    // caller of Reset.
    Save();
}

// ---------------------------------------------------------------------------
// [SECTION] Save and load
// ---------------------------------------------------------------------------

void LocalSaveData::Save()
{
    if (!m_update)
        return;
    if (std::string problem = SaveKeySetting::Problem(); !problem.empty())
        throw std::runtime_error("LocalSaveData.Save: " + problem);
    SaveFileCodec::Blocks blocks;
    EncryptAesBase64(SaveFileCodec::RecordText(m_dataBox), blocks.iv, blocks.base64);
    SaveFileStorage::Write(SaveFileCodec::Encode(blocks));
    // Lowered last: if encrypting or writing throws, the flag stays up and a later trigger tries
    // again.
    m_update = false;
}

void LocalSaveData::Load()
{
    SaveFileStorage::Contents file = SaveFileStorage::Read();
    if (!file.exists)
    {
        Reset();
        // Reached only after Reset has returned, so an exception while the first file is written
        // leaves the flag unset.
        m_isFirstOpen = true;
        return;
    }
    if (!file.problem.empty())
    {
        // The file exists but could not be taken in. Noting the problem stops the triggered saves,
        // so its content is not replaced by the nearly empty store.
        m_unusable = file.problem;
        Platform::Log::Error("LocalSaveData: " + m_unusable);
        return;
    }
    if (!file.passedOver.empty())
    {
        // Unlike the case above, m_unusable stays empty here, so the next save goes ahead.
        Platform::Log::Warning("LocalSaveData: " + file.passedOver +
                               "; play starts at level 0, and the next save puts a save file in its place");
        return;
    }
    std::string path = SaveFileStorage::Path();
    std::string notTheGames;
    try
    {
        // Bad content shows in two ways: bytes that cannot be decoded or decrypted throw, while
        // readable records that are not this game's come back as a reason.
        notTheGames = ReadFileBytes(file.bytes, path);
    }
    catch (const std::exception& e)
    {
        // Nothing the player saved may vanish: keep the bytes beside the file
        // before the next save replaces it, then go on with a fresh store.
        std::string kept = SaveFileStorage::KeepBadCopy(file.bytes);
        m_dataBox.clear();
        // Raises m_update, so the next trigger writes the fresh store. Nothing is written here, in
        // contrast to StartAfresh, which saves at once.
        SetString(std::string(DATA_VERSION_KEY), std::string(DATA_VERSION_VALUE));
        Platform::Log::Error("LocalSaveData: cannot read the save file " + path + ": " + e.what());
        Platform::Log::Warning("LocalSaveData: starting with empty save data; " + kept +
                               ", and the next save replaces " + path);
        return;
    }
    if (!notTheGames.empty())
        StartAfresh(file.bytes, path, notTheGames);
}

void LocalSaveData::StartAfresh(const std::string& bytes, const std::string& path, const std::string& why)
{
    // Its bytes go aside first, as an unreadable file's do, and only then is the file rewritten.
    std::string kept = SaveFileStorage::KeepBadCopy(bytes);
    Platform::Log::Warning("LocalSaveData: the save file " + path + " is no save of this game: " + why +
                           "; " + kept + "; play starts at level 0");
    // Also discards the rejected entries, which ReadFileBytes has already put into m_dataBox.
    Reset();
}

std::string LocalSaveData::ReadFileBytes(const std::string& bytes, const std::string& path)
{
    SaveFileCodec::Blocks blocks = SaveFileCodec::Decode(bytes);
    std::string text;
    DecryptAesBase64(blocks.base64, blocks.iv, text);
    // Decryption with a wrong key can end without an error and yield noise; this test stops such
    // text before it is split into records.
    if (!Utf8::IsValid(text))
        throw std::runtime_error("the decrypted text is not UTF-8 (damaged data or another key)");
    SaveFileCodec::Records records = SaveFileCodec::ReadRecordText(text);
    for (const std::string& key : records.repeatedKeys)
        Platform::Log::Warning("LocalSaveData: the key \"" + key + "\" appears more than once in " + path +
                               "; the later entry is kept");
    // Has to be judged before the next line, which moves the entries out of `records`. They are
    // taken over even when a reason is returned, and the caller then clears them through
    // StartAfresh.
    std::string why = NotTheGames(blocks.iv, records, path);
    m_dataBox = std::move(records.entries);
    return why;
}

// Deals with the file only and leaves the entries in memory alone. The file is missing, deleted as
// empty, or set aside as a copy, and the returned text says which.
std::string LocalSaveData::StartNewGame()
{
    SaveFileStorage::Contents file = SaveFileStorage::Read();
    if (!file.exists)
        return "there was no progress yet";
    // Deletion needs proof that nothing is lost: a file with a problem, one that was passed over
    // or one that holds anything more is set aside below.
    if (file.problem.empty() && file.passedOver.empty() && HoldsOnlyTheDataVersion(file.bytes))
    {
        // A game that saved nothing leaves nothing worth a copy.
        SaveFileStorage::Delete();
        return "the old save file held no progress, so no copy of it is kept";
    }
    // The new copy is made before the pruning, so it counts among those the limit allows.
    std::string said = "the old progress is kept as " + SaveFileStorage::SetAside();
    if (std::vector<std::string> removed = SaveFileStorage::PruneOldCopies(); !removed.empty())
        said += "; the oldest " + std::to_string(removed.size()) +
                " of the copies were removed (the latest " + std::to_string(SaveFileStorage::OLD_FILE_LIMIT) +
                " are kept)";
    return said;
}

bool LocalSaveData::HoldsOnlyTheDataVersion(const std::string& bytes)
{
    try
    {
        // Decodes by itself and not through ReadFileBytes, which would replace the entries in
        // m_dataBox.
        SaveFileCodec::Blocks blocks = SaveFileCodec::Decode(bytes);
        std::string text;
        DecryptAesBase64(blocks.base64, blocks.iv, text);
        SaveFileCodec::Records records = SaveFileCodec::ReadRecordText(text);
        // A stored level, even 0, makes a second entry and so counts as progress; a single foreign
        // line is enough to keep the file too.
        return records.foreignLines == 0 && records.entries.size() == 1 &&
               records.entries[0].first == DATA_VERSION_KEY &&
               records.entries[0].second == DATA_VERSION_VALUE;
    }
    catch (const std::exception&)
    {
        return false; // unreadable here is no proof that it holds nothing: it is kept
    }
}

void LocalSaveData::DeleteFile()
{
    try
    {
        // The entries in memory remain, so a later save with m_update raised creates the file
        // again. A failure is logged and not passed on.
        SaveFileStorage::Delete();
    }
    catch (const std::exception& e)
    {
        Platform::Log::Error(std::string("LocalSaveData.DeleteFile : ") + e.what());
    }
}

// ---------------------------------------------------------------------------
// [SECTION] Save triggers
// ---------------------------------------------------------------------------

bool LocalSaveData::SaveOnTrigger(const char* when, bool last)
{
    if (!m_unusable.empty())
        return false; // said once when the store started
    try
    {
        Save();
        // Also true when nothing had changed, because Save then returns without writing.
        return true;
    }
    catch (const std::exception& e)
    {
        Platform::Log::Error(std::string("LocalSaveData: progress could not be saved ") + when + ": " +
                             e.what() + (last ? "" : "; the next save tries again"));
        // A run whose progress is lost at the end did not succeed, whatever else went well.
        if (last)
            Platform::Application::SetExitCode(1);
        return false;
    }
}

void LocalSaveData::LateUpdate()
{
    // Tests this flag and not m_update, which stays up after a failed save and would repeat the
    // attempt and its message frame after frame.
    if (!m_changedThisFrame)
        return;
    m_changedThisFrame = false;
    // A browser tab can close at any moment, with no quit and no time left to
    // write: the file, and the page's copy of it, follow every change. A failure
    // is logged once per change; the dirty flag stays for the next trigger.
    if (Platform::StorageSync::IsActive())
        SaveOnTrigger("after a change", false);
}

void LocalSaveData::OnApplicationFocus(bool hasFocus)
{
    if (!hasFocus)
        SaveOnTrigger("when the app lost focus", false);
}

void LocalSaveData::OnApplicationQuit()
{
    // An unusable store counts as failed too; OnDestroy then skips a call that would have returned
    // at once.
    m_quitSaveFailed = !SaveOnTrigger("at quit", true);
}

// Covers a store that is destroyed without a quit. After a successful quit save m_update is down,
// so this writes only what has changed since.
void LocalSaveData::OnDestroy()
{
    // Right after a failed quit save the same write would fail the same way.
    if (!m_quitSaveFailed)
        SaveOnTrigger("at shutdown", true);
}

// ---------------------------------------------------------------------------
// [SECTION] Encryption
// ---------------------------------------------------------------------------

std::string LocalSaveData::CreatePassword(int count)
{
    return SaveCipher::DrawVector(count);
}

void LocalSaveData::EncryptAes(std::span<const uint8_t> src, std::string& iv, std::vector<uint8_t>& dst)
{
    // `iv` is an output here and an input to DecryptAes, so the caller has to keep it together
    // with the data, as Save does with the two blocks.
    SaveCipher::Encrypt(src, iv, dst);
}

void LocalSaveData::DecryptAes(std::span<const uint8_t> src, std::string_view iv, std::vector<uint8_t>& dst)
{
    SaveCipher::Decrypt(src, iv, dst);
}

void LocalSaveData::EncryptAesBase64(std::string_view text, std::string& iv, std::string& base64)
{
    // The text form that Save uses; ReadFileBytes and HoldsOnlyTheDataVersion undo it with
    // DecryptAesBase64, handing back the same vector.
    SaveCipher::EncryptToBase64(text, iv, base64);
}

void LocalSaveData::DecryptAesBase64(std::string_view base64, std::string_view iv, std::string& text)
{
    SaveCipher::DecryptFromBase64(base64, iv, text);
}

} // namespace MirvoLib
