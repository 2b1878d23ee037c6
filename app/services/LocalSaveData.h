#pragma once
#include "platform/core/Component.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace MirvoLib
{

/// The app's only persistent storage: a flat map of string keys to string
/// values, held in memory for the whole run and written as one AES-encrypted
/// file "where.bytes" in the persistent data folder when the app loses focus,
/// quits, when the store is destroyed and on Reset(). Writes to the map only
/// mark the store dirty. Created once at start-up by SystemManager.
///
/// File: int32 LE length (16), the 16-character vector, int32 LE length, the
/// standard Base64 of AES-CBC/PKCS#7 ciphertext of "key=value\n" lines.
/// Keys and values that those lines cannot hold ("=" or a line feed) are refused.
/// The file is replaced atomically; an unreadable file is kept beside it as
/// "where.bytes.bad" (then ".bad.2" ... ".bad.10") before anything overwrites it.
class LocalSaveData final : public Platform::Component
{
public:
    /// Appended unchanged (leading slash included) to the persistent data folder.
    static constexpr std::string_view SAVEDATA_FILE_NAME = "/where.bytes";
    /// Suffix of the copy kept of an unreadable save file.
    static constexpr std::string_view BAD_FILE_SUFFIX = ".bad";
    /// Copies of unreadable save files kept at most; each different file gets its own.
    static constexpr int BAD_FILE_LIMIT = 10;
    static constexpr std::string_view DATA_VERSION_KEY = "DVK";
    /// The only data version this build accepts.
    static constexpr std::string_view DATA_VERSION_VALUE = "2020/09/07";
    /// EncryptKey's documented default (AES-128).
    static constexpr std::string_view DEFAULT_ENCRYPT_KEY = "Wq7eLm2Rtz8Kd4Hp";
    /// Setting name in the settings file, and the environment variable that overrides it.
    static constexpr std::string_view ENCRYPT_KEY_SETTING = "EncryptKey";
    static constexpr std::string_view ENCRYPT_KEY_ENV = "PELLORA_SAVE_KEY";
    /// Characters in each initialisation vector.
    static constexpr int EncryptPasswordCount = 16;
    /// Alphabet of the initialisation vector: digits, lower case, upper case.
    static constexpr std::string_view PasswordChars =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr int PasswordCharsLength = static_cast<int>(PasswordChars.size());

    /// The live store, or nullptr before Create().
    static LocalSaveData* instance();
    /// Makes the object "LocalSaveData" with the store (which loads at once) on the first call; returns the
    /// store.
    static LocalSaveData& Create();

    /// The AES key text (its UTF-8 bytes are the key): PELLORA_SAVE_KEY, else the
    /// settings file's "EncryptKey", else the default. Never log it.
    static const std::string& EncryptKey();
    /// Replaces the key for the rest of the run (deployment code and tests).
    static void SetEncryptKey(std::string key);
    /// Forgets an explicit key so the next EncryptKey() reads the setting again.
    static void ReloadEncryptKeySetting();
    /// Empty when the key is usable; otherwise a message naming its source and length (not its value).
    static std::string EncryptKeyError();

    bool IsFirstOpen() const { return m_isFirstOpen; }
    void SetIsFirstOpen(bool isFirstOpen) { m_isFirstOpen = isFirstOpen; }

    /// Adds or replaces the entry; marks the store dirty even for an equal value. A key holding "=" or a
    /// line feed, or a value holding either, would not read back: refused (logged), nothing changes, false.
    bool SetString(const std::string& key, const std::string& value);
    /// Stores the decimal text of `value`.
    bool SetInt(const std::string& key, int value);
    /// Stores the general-notation text of `value` (7 significant digits).
    bool SetFloat(const std::string& key, float value);
    /// Empty when the entry fits a "key=value" line; otherwise why not.
    static std::string EntryProblem(std::string_view key, std::string_view value);
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    /// The stored integer, or `defaultValue` when absent or not a 32-bit integer text.
    int GetInt(const std::string& key, int defaultValue) const;
    /// The stored float, or `defaultValue` when absent or not a number text.
    float GetFloat(const std::string& key, float defaultValue) const;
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
    /// Persistent data folder + SAVEDATA_FILE_NAME.
    static std::string SaveFilePath();
    /// Renames the save file to an unused dated name beside it (a new game that keeps the old
    /// progress); returns that name, or "" when there was no file. Throws when it cannot be renamed.
    static std::string SetFileAside();
    /// Where the copy number `n` (1 ... BAD_FILE_LIMIT) of an unreadable save file goes.
    static std::string BadFilePath(int n);

    /// UTF-8 `text` → AES → Base64, with a fresh vector.
    static void EncryptAesBase64(std::string_view text, std::string& iv, std::string& base64);
    /// Base64 → AES → text with leading and trailing NULs stripped. Throws on bad input.
    static void DecryptAesBase64(std::string_view base64, std::string_view iv, std::string& text);
    /// Draws a vector and encrypts `src` with EncryptKey.
    static void EncryptAes(std::span<const uint8_t> src, std::string& iv, std::vector<uint8_t>& dst);
    /// Decrypts; `dst` has the length of `src`, the plaintext first and zeros after it.
    static void DecryptAes(std::span<const uint8_t> src, std::string_view iv, std::vector<uint8_t>& dst);
    /// `count` characters of PasswordChars drawn from the shared random source.
    static std::string CreatePassword(int count);

    /// Sets the data-version entry, then loads the file (inside Create).
    void Awake() override;
    /// Saves when the app loses focus.
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void Load();
    /// Keeps the unreadable file's bytes beside it; returns what was done, for the log.
    std::string KeepBadFile(const std::string& path, const std::string& bytes);
    /// Save() for the focus, quit and destroy triggers: a failure is logged, and at the `last` ones it
    /// marks the run failed. False when nothing could be written.
    bool SaveOnTrigger(const char* when, bool last);
    /// Replaces the map with the entries of `text` ("key=value" lines).
    void ReadRecordText(const std::string& text, const std::string& path);
    std::string BuildRecordText() const;
    std::pair<std::string, std::string>* Find(const std::string& key);
    const std::pair<std::string, std::string>* Find(const std::string& key) const;

    std::vector<std::pair<std::string, std::string>> m_dataBox; ///< insertion order; a handful of entries
    bool m_update = false;
    bool m_isFirstOpen = false;
    std::string m_unusable;
    bool m_quitSaveFailed = false;
};

} // namespace MirvoLib
