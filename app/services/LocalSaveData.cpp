#include "app/services/LocalSaveData.h"

// [SECTION] Key setting
// [SECTION] Creation and map access
// [SECTION] Save and load
// [SECTION] Encryption

#include "app/services/Utf8.h"
#include "app/services/Utils.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/services/AesCbc.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/Base64.h"
#include "platform/services/Settings.h"
#include "platform/services/StorageSync.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

namespace MirvoLib
{

namespace
{
Platform::Handle<LocalSaveData> s_instance;

struct KeyState
{
    std::optional<std::string> key;
    std::string source;
};

KeyState& Key()
{
    static KeyState state;
    return state;
}

std::span<const uint8_t> AsBytes(std::string_view s)
{
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

void AppendLength(std::string& out, size_t length)
{
    auto n = static_cast<uint32_t>(length);
    for (int b = 0; b < 4; ++b)
        out += static_cast<char>((n >> (8 * b)) & 0xFF);
}

// One length-prefixed block; a block shorter in the file than its length is
// read as far as the file goes (and then fails the checks after it).
std::string ReadBlock(std::string_view bytes, size_t& pos, const char* what)
{
    if (bytes.size() - pos < 4)
        throw std::runtime_error(std::string("the file ends before the length of the ") + what);
    uint32_t raw = 0;
    for (int b = 0; b < 4; ++b)
        raw |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[pos + static_cast<size_t>(b)]))
               << (8 * b);
    pos += 4;
    auto length = static_cast<int32_t>(raw);
    if (length < 0)
        throw std::runtime_error(std::string("the length of the ") + what + " is negative");
    size_t take = std::min(static_cast<size_t>(length), bytes.size() - pos);
    std::string block(bytes.substr(pos, take));
    pos += take;
    return block;
}

std::string StripNuls(std::string text)
{
    size_t first = text.find_first_not_of('\0');
    if (first == std::string::npos)
        return {};
    size_t last = text.find_last_not_of('\0');
    return text.substr(first, last - first + 1);
}
} // namespace

// ---------------------------------------------------------------------------
// [SECTION] Key setting
// ---------------------------------------------------------------------------

const std::string& LocalSaveData::EncryptKey()
{
    KeyState& k = Key();
    if (!k.key)
    {
        if (auto setting = Platform::Settings::Lookup(ENCRYPT_KEY_SETTING, ENCRYPT_KEY_ENV))
        {
            k.key = setting->value;
            k.source = setting->source;
        }
        else
        {
            k.key = std::string(DEFAULT_ENCRYPT_KEY);
            k.source = "the built-in default";
        }
    }
    return *k.key;
}

void LocalSaveData::SetEncryptKey(std::string key)
{
    Key().key = std::move(key);
    Key().source = "SetEncryptKey";
}

void LocalSaveData::ReloadEncryptKeySetting()
{
    Key() = KeyState{};
}

std::string LocalSaveData::EncryptKeyError()
{
    size_t bytes = EncryptKey().size();
    if (Platform::AesCbc::IsValidKeyLength(bytes))
        return {};
    return "the save key EncryptKey (from " + Key().source + ") is " + std::to_string(bytes) +
           " bytes long; it must be 16, 24 or 32 bytes of UTF-8 (set " + std::string(ENCRYPT_KEY_ENV) +
           " or \"EncryptKey\" in " + Platform::Settings::FilePath() +
           "). The save file is neither read nor written until then.";
}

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

void LocalSaveData::Awake()
{
    SetString(std::string(DATA_VERSION_KEY), std::string(DATA_VERSION_VALUE));
    if (std::string problem = EncryptKeyError(); !problem.empty())
    {
        m_unusable = problem;
        Platform::Log::Error("LocalSaveData: " + problem);
        return;
    }
    Load();
}

std::pair<std::string, std::string>* LocalSaveData::Find(const std::string& key)
{
    for (auto& entry : m_dataBox)
        if (entry.first == key)
            return &entry;
    return nullptr;
}

const std::pair<std::string, std::string>* LocalSaveData::Find(const std::string& key) const
{
    return const_cast<LocalSaveData*>(this)->Find(key);
}

std::string LocalSaveData::EntryProblem(std::string_view key, std::string_view value)
{
    // Shown in the message with its line feeds visible, so the log keeps one line per problem.
    auto shown = [](std::string_view text)
    {
        std::string out;
        for (char c : text)
            out += c == '\n' ? std::string("\\n") : std::string(1, c);
        return "\"" + out + "\"";
    };
    const char* what = nullptr;
    if (key.find('=') != std::string_view::npos)
        what = "the key holds \"=\"";
    else if (key.find('\n') != std::string_view::npos)
        what = "the key holds a line feed";
    else if (value.find('\n') != std::string_view::npos)
        what = "the value holds a line feed";
    else if (value.find('=') != std::string_view::npos)
        what = "the value holds \"=\"";
    if (!what)
        return {};
    return "key " + shown(key) + ": " + what + ", which the save file's \"key=value\" lines cannot hold";
}

bool LocalSaveData::SetString(const std::string& key, const std::string& value)
{
    if (std::string problem = EntryProblem(key, value); !problem.empty())
    {
        // Stored, it would be lost or misread at the next start, and could even overwrite another entry.
        Platform::Log::Error("LocalSaveData.SetString: " + problem + "; refused, nothing is stored");
        return false;
    }
    if (auto* entry = Find(key))
        entry->second = value;
    else
        m_dataBox.emplace_back(key, value);
    m_update = true;
    return true;
}

bool LocalSaveData::SetInt(const std::string& key, int value)
{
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
    m_dataBox.erase(m_dataBox.begin() + (entry - m_dataBox.data()));
    m_update = true;
}

void LocalSaveData::DeleteAll()
{
    m_dataBox.clear();
    m_update = true;
}

void LocalSaveData::Reset()
{
    DeleteAll();
    SetString(std::string(DATA_VERSION_KEY), std::string(DATA_VERSION_VALUE));
    Save();
}

// ---------------------------------------------------------------------------
// [SECTION] Save and load
// ---------------------------------------------------------------------------

std::string LocalSaveData::SaveFilePath()
{
    return Platform::Application::PersistentDataPath() + std::string(SAVEDATA_FILE_NAME);
}

std::string LocalSaveData::BuildRecordText() const
{
    std::string text;
    for (const auto& [key, value] : m_dataBox)
        text += key + "=" + value + "\n";
    // Invalid bytes become U+FFFD, as a text encoder would write them, so every
    // file this store writes reads back as UTF-8.
    return Utf8::Sanitize(text);
}

void LocalSaveData::Save()
{
    if (!m_update)
        return;
    if (std::string problem = EncryptKeyError(); !problem.empty())
        throw std::runtime_error("LocalSaveData.Save: " + problem);
    std::string iv;
    std::string base64;
    EncryptAesBase64(BuildRecordText(), iv, base64);
    std::string bytes;
    bytes.reserve(8 + iv.size() + base64.size());
    AppendLength(bytes, iv.size());
    bytes += iv;
    AppendLength(bytes, base64.size());
    bytes += base64;
    // Temporary file, flush, rename: a crash mid-save leaves the previous file whole.
    Platform::AtomicFile::Write(SaveFilePath(), bytes);
    m_update = false;
}

std::string LocalSaveData::BadFilePath(int n)
{
    std::string path = SaveFilePath() + std::string(BAD_FILE_SUFFIX);
    return n <= 1 ? path : path + "." + std::to_string(n);
}

std::string LocalSaveData::KeepBadFile(const std::string& path, const std::string& bytes)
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
            std::filesystem::rename(path, badPath, ec);
            if (!ec)
                return "it was moved to " + badPath;
            return "no copy could be kept (" + std::string(copyError.what()) + ")";
        }
    }
    return std::to_string(BAD_FILE_LIMIT) + " copies of unreadable save files are kept already (" +
           BadFilePath(1) + " ...), so this one is not";
}

void LocalSaveData::Load()
{
    std::string path = SaveFilePath();
    std::error_code ec;
    std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status))
    {
        Reset();
        m_isFirstOpen = true;
        return;
    }
    // A folder (or a device, a pipe) where the save file belongs holds no progress to read, and nothing
    // could replace it: the store stops rather than play a game that forgets.
    if (!std::filesystem::is_regular_file(status))
    {
        m_unusable = "the save file " + path + " is " +
                     (std::filesystem::is_directory(status) ? "a folder" : "not a regular file") +
                     ", so progress can be neither read nor saved; move it out of the way";
        Platform::Log::Error("LocalSaveData: " + m_unusable);
        return;
    }

    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
    {
        m_unusable = "the save file " + path + " cannot be opened (" + std::strerror(errno) +
                     "), so progress can be neither read nor saved";
        Platform::Log::Error("LocalSaveData: " + m_unusable);
        return;
    }
    std::string bytes;
    try
    {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    catch (const std::exception&)
    {
        in.setstate(std::ios::badbit);
    }
    if (in.bad())
    {
        m_unusable = "the save file " + path + " cannot be read, so progress can be neither read nor saved";
        Platform::Log::Error("LocalSaveData: " + m_unusable);
        return;
    }
    try
    {
        size_t pos = 0;
        std::string iv = ReadBlock(bytes, pos, "initialisation vector");
        std::string base64 = ReadBlock(bytes, pos, "Base64 text");
        if (iv.size() != static_cast<size_t>(EncryptPasswordCount) || !Utf8::IsValid(iv))
            throw std::runtime_error("the initialisation vector is " + std::to_string(iv.size()) +
                                     " bytes instead of 16 characters");
        std::string text;
        DecryptAesBase64(base64, iv, text);
        if (!Utf8::IsValid(text))
            throw std::runtime_error("the decrypted text is not UTF-8 (damaged data or another key)");
        ReadRecordText(text, path);
    }
    catch (const std::exception& e)
    {
        // Nothing the player saved may vanish: keep the bytes beside the file
        // before the next save replaces it, then go on with a fresh store.
        std::string kept = KeepBadFile(path, bytes);
        m_dataBox.clear();
        SetString(std::string(DATA_VERSION_KEY), std::string(DATA_VERSION_VALUE));
        Platform::Log::Error("LocalSaveData: cannot read the save file " + path + ": " + e.what());
        Platform::Log::Warning("LocalSaveData: starting with empty save data; " + kept +
                               ", and the next save replaces " + path);
        return;
    }

    if (GetString(std::string(DATA_VERSION_KEY), "") != DATA_VERSION_VALUE)
    {
        Platform::Log::Info("LocalSaveData: the save data has another data version; it starts afresh");
        Reset();
    }
}

void LocalSaveData::ReadRecordText(const std::string& text, const std::string& path)
{
    m_dataBox.clear();
    size_t start = 0;
    while (start <= text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + start, end - start);
        size_t eq = line.find('=');
        // Exactly one "=": anything else is not an entry this store wrote.
        if (eq != std::string_view::npos && line.find('=', eq + 1) == std::string_view::npos)
        {
            std::string key(line.substr(0, eq));
            std::string value(line.substr(eq + 1));
            if (auto* entry = Find(key))
            {
                // Only a line feed inside a stored text can repeat a key; keep reading, the later line wins.
                Platform::Log::Warning("LocalSaveData: the key \"" + key + "\" appears more than once in " +
                                       path + "; the later entry is kept");
                entry->second = std::move(value);
            }
            else
            {
                m_dataBox.emplace_back(std::move(key), std::move(value));
            }
        }
        start = end + 1;
    }
}

void LocalSaveData::DeleteFile()
{
    try
    {
        std::string path = SaveFilePath();
        std::error_code ec;
        if (std::filesystem::exists(path, ec))
        {
            std::filesystem::remove(path);
            Platform::StorageSync::FileChanged(path);
        }
    }
    catch (const std::exception& e)
    {
        Platform::Log::Error(std::string("LocalSaveData.DeleteFile : ") + e.what());
    }
}

std::string LocalSaveData::SetFileAside()
{
    std::string path = SaveFilePath();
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
    return aside;
}

bool LocalSaveData::SaveOnTrigger(const char* when, bool last)
{
    if (!m_unusable.empty())
        return false; // said once when the store started
    try
    {
        Save();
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

void LocalSaveData::OnApplicationFocus(bool hasFocus)
{
    if (!hasFocus)
        SaveOnTrigger("when the app lost focus", false);
}

void LocalSaveData::OnApplicationQuit()
{
    m_quitSaveFailed = !SaveOnTrigger("at quit", true);
}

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
    std::string out;
    out.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i)
        out += PasswordChars[static_cast<size_t>(Platform::Random::Range(0, PasswordCharsLength))];
    return out;
}

void LocalSaveData::EncryptAes(std::span<const uint8_t> src, std::string& iv, std::vector<uint8_t>& dst)
{
    iv = CreatePassword(EncryptPasswordCount);
    dst = Platform::AesCbc::Encrypt(src, AsBytes(EncryptKey()), AsBytes(iv));
}

void LocalSaveData::DecryptAes(std::span<const uint8_t> src, std::string_view iv, std::vector<uint8_t>& dst)
{
    dst = Platform::AesCbc::Decrypt(src, AsBytes(EncryptKey()), AsBytes(iv));
    dst.resize(src.size(), 0);
}

void LocalSaveData::EncryptAesBase64(std::string_view text, std::string& iv, std::string& base64)
{
    std::vector<uint8_t> cipher;
    EncryptAes(AsBytes(text), iv, cipher);
    base64 = Platform::Base64::Encode(cipher);
}

void LocalSaveData::DecryptAesBase64(std::string_view base64, std::string_view iv, std::string& text)
{
    std::vector<uint8_t> cipher = Platform::Base64::Decode(base64);
    std::vector<uint8_t> plain;
    DecryptAes(cipher, iv, plain);
    text = StripNuls(std::string(plain.begin(), plain.end()));
}

} // namespace MirvoLib
