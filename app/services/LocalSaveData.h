#pragma once
#include "app/services/SaveCipher.h"
#include "app/services/SaveFileStorage.h"
#include "platform/core/objects/Component.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace MirvoLib
{

/// The encrypted save store, the app's only persistent storage: a flat map of
/// string keys to string values, held in memory for the whole run and written
/// as one AES-encrypted file "where.bytes" in the persistent data folder when
/// the app loses focus, quits, when the store is destroyed and on Reset().
/// Writes to the map only mark the store dirty; where files last only once
/// copied out (a browser page, which can close without a quit), the frame that
/// changed a value also ends with a save. Created once at start-up by
/// SystemManager.
///
/// The store decides what is kept and when; the file's layout is SaveFileCodec's, the encryption
/// SaveCipher's, the key SaveKeySetting's and the file's safety on disk (atomic replace, copies of
/// unreadable files) SaveFileStorage's. Keys and values that the file's lines cannot hold ("=" or a
/// line feed) are refused.
class LocalSaveData final : public Platform::Component
{
public:
    /// Appended unchanged (leading slash included) to the persistent data folder.
    static constexpr std::string_view SAVEDATA_FILE_NAME = SaveFileStorage::FILE_NAME;
    /// Key of the data-version entry.
    static constexpr std::string_view DATA_VERSION_KEY = "DVK";
    /// The only data version this build accepts.
    static constexpr std::string_view DATA_VERSION_VALUE = "2020/09/07";
    /// Characters in each initialisation vector.
    static constexpr int EncryptPasswordCount = SaveCipher::IV_LENGTH;
    /// Alphabet of the initialisation vector: digits, lower case, upper case.
    static constexpr std::string_view PasswordChars = SaveCipher::IV_ALPHABET;
    /// Length of PasswordChars.
    static constexpr int PasswordCharsLength = static_cast<int>(PasswordChars.size());

    /// The live store, or nullptr before Create().
    static LocalSaveData* instance();
    /// Makes the object "LocalSaveData" with the store (which loads at once) on the first call; returns the
    /// store.
    static LocalSaveData& Create();

    /// The AES key text (SaveKeySetting::Key()); its UTF-8 bytes are the key. Never log it.
    static const std::string& EncryptKey();

    /// Whether no save file existed when the store started.
    bool IsFirstOpen() const { return m_isFirstOpen; }
    /// Overrides IsFirstOpen.
    void SetIsFirstOpen(bool isFirstOpen) { m_isFirstOpen = isFirstOpen; }

    /// Adds or replaces the entry; marks the store dirty even for an equal value. A key holding "=" or a
    /// line feed, or a value holding either, would not read back: refused (logged), nothing changes, false.
    bool SetString(const std::string& key, const std::string& value);
    /// Stores the decimal text of `value`.
    bool SetInt(const std::string& key, int value);
    /// Stores the general-notation text of `value` (7 significant digits).
    bool SetFloat(const std::string& key, float value);
    /// The stored text, or `defaultValue` when absent.
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    /// The stored integer, or `defaultValue` when absent or not a 32-bit integer text.
    int GetInt(const std::string& key, int defaultValue) const;
    /// The stored float, or `defaultValue` when absent or not a number text.
    float GetFloat(const std::string& key, float defaultValue) const;
    /// Whether the key is present.
    bool HasKey(const std::string& key) const;
    /// Removes the entry; an absent key changes nothing (not even the dirty flag).
    void DeleteKey(const std::string& key);
    /// Empties the map and marks the store dirty.
    void DeleteAll();
    /// DeleteAll, the data-version entry, Save.
    void Reset();
    /// Writes the file if anything changed since the last save. Throws on failure; the store stays dirty.
    void Save();
    /// The entries in file order.
    const std::vector<std::pair<std::string, std::string>>& Entries() const { return m_dataBox; }
    /// Whether a change waits for the next save.
    bool IsDirty() const { return m_update; }
    /// Empty while the store works; otherwise why progress can be neither read nor saved (an unusable
    /// key, a save path that is a folder or cannot be opened). The save triggers then write nothing.
    const std::string& Unusable() const { return m_unusable; }

    /// Deletes the save file if it exists; errors are logged, never thrown.
    static void DeleteFile();
    /// A new game, before the store starts: the save file is set aside under a dated name (the oldest of
    /// those copies beyond SaveFileStorage::OLD_FILE_LIMIT removed), or removed when it holds nothing but
    /// the data version. Returns what was done, for the log; throws when the file cannot be moved.
    static std::string StartNewGame();

    /// SaveCipher::EncryptToBase64: UTF-8 `text` → AES → Base64, with a fresh vector.
    static void EncryptAesBase64(std::string_view text, std::string& iv, std::string& base64);
    /// SaveCipher::DecryptFromBase64: Base64 → AES → text, NULs at both ends stripped. Throws on bad input.
    static void DecryptAesBase64(std::string_view base64, std::string_view iv, std::string& text);
    /// SaveCipher::Encrypt: draws a vector and encrypts `src` with EncryptKey.
    static void EncryptAes(std::span<const uint8_t> src, std::string& iv, std::vector<uint8_t>& dst);
    /// SaveCipher::Decrypt: `dst` has the length of `src`, the plaintext first and zeros after it.
    static void DecryptAes(std::span<const uint8_t> src, std::string_view iv, std::vector<uint8_t>& dst);
    /// SaveCipher::DrawVector: `count` characters of PasswordChars from the system's random source.
    static std::string CreatePassword(int count);

    /// Sets the data-version entry, then loads the file (inside Create).
    void Awake() override;
    /// Saves a change of this frame where the platform can end without a quit (StorageSync::IsActive).
    void LateUpdate() override;
    /// Saves when the app loses focus.
    void OnApplicationFocus(bool hasFocus) override;
    /// Saves at quit; a failure marks the run failed.
    void OnApplicationQuit() override;
    /// Saves when the store's object goes, unless the quit save just failed.
    void OnDestroy() override;

private:
    void Load();
    /// Whether the save file's `bytes` hold the data-version entry and nothing else (a game that saved
    /// nothing); false for bytes that cannot be read.
    static bool HoldsOnlyTheDataVersion(const std::string& bytes);
    /// Replaces the map with the entries of a save file's bytes. Throws when they cannot be read; returns
    /// why they are no save of this game (another data version, a damaged vector, a level below 0...),
    /// or "" when they are one.
    std::string ReadFileBytes(const std::string& bytes, const std::string& path);
    /// A file that decrypted but is no save of this game: its bytes kept aside, then Reset().
    void StartAfresh(const std::string& bytes, const std::string& path, const std::string& why);
    /// Save() for the focus, quit and destroy triggers: a failure is logged, and at the `last` ones it
    /// marks the run failed. False when nothing could be written.
    bool SaveOnTrigger(const char* when, bool last);
    std::pair<std::string, std::string>* Find(const std::string& key);
    const std::pair<std::string, std::string>* Find(const std::string& key) const;

    std::vector<std::pair<std::string, std::string>> m_dataBox; ///< insertion order; a handful of entries
    bool m_update = false;
    bool m_changedThisFrame = false; ///< for LateUpdate: set by every change, cleared at the frame's end
    bool m_isFirstOpen = false;
    std::string m_unusable;
    bool m_quitSaveFailed = false;
};

} // namespace MirvoLib
