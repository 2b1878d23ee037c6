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

#include <stdexcept>

namespace MirvoLib
{

namespace
{
Platform::Handle<LocalSaveData> s_instance;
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
    SetString(std::string(DATA_VERSION_KEY), std::string(DATA_VERSION_VALUE));
    if (std::string problem = SaveKeySetting::Problem(); !problem.empty())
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

bool LocalSaveData::SetString(const std::string& key, const std::string& value)
{
    if (std::string problem = SaveFileCodec::EntryProblem(key, value); !problem.empty())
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

void LocalSaveData::Save()
{
    if (!m_update)
        return;
    if (std::string problem = SaveKeySetting::Problem(); !problem.empty())
        throw std::runtime_error("LocalSaveData.Save: " + problem);
    SaveFileCodec::Blocks blocks;
    EncryptAesBase64(SaveFileCodec::RecordText(m_dataBox), blocks.iv, blocks.base64);
    SaveFileStorage::Write(SaveFileCodec::Encode(blocks));
    m_update = false;
}

void LocalSaveData::Load()
{
    SaveFileStorage::Contents file = SaveFileStorage::Read();
    if (!file.exists)
    {
        Reset();
        m_isFirstOpen = true;
        return;
    }
    if (!file.problem.empty())
    {
        m_unusable = file.problem;
        Platform::Log::Error("LocalSaveData: " + m_unusable);
        return;
    }
    std::string path = SaveFileStorage::Path();
    try
    {
        ReadFileBytes(file.bytes, path);
    }
    catch (const std::exception& e)
    {
        // Nothing the player saved may vanish: keep the bytes beside the file
        // before the next save replaces it, then go on with a fresh store.
        std::string kept = SaveFileStorage::KeepBadCopy(file.bytes);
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

void LocalSaveData::ReadFileBytes(const std::string& bytes, const std::string& path)
{
    SaveFileCodec::Blocks blocks = SaveFileCodec::Decode(bytes);
    std::string text;
    DecryptAesBase64(blocks.base64, blocks.iv, text);
    if (!Utf8::IsValid(text))
        throw std::runtime_error("the decrypted text is not UTF-8 (damaged data or another key)");
    SaveFileCodec::Records records = SaveFileCodec::ReadRecordText(text);
    for (const std::string& key : records.repeatedKeys)
        Platform::Log::Warning("LocalSaveData: the key \"" + key + "\" appears more than once in " + path +
                               "; the later entry is kept");
    m_dataBox = std::move(records.entries);
}

void LocalSaveData::DeleteFile()
{
    try
    {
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
    return SaveCipher::DrawVector(count);
}

void LocalSaveData::EncryptAes(std::span<const uint8_t> src, std::string& iv, std::vector<uint8_t>& dst)
{
    SaveCipher::Encrypt(src, iv, dst);
}

void LocalSaveData::DecryptAes(std::span<const uint8_t> src, std::string_view iv, std::vector<uint8_t>& dst)
{
    SaveCipher::Decrypt(src, iv, dst);
}

void LocalSaveData::EncryptAesBase64(std::string_view text, std::string& iv, std::string& base64)
{
    SaveCipher::EncryptToBase64(text, iv, base64);
}

void LocalSaveData::DecryptAesBase64(std::string_view base64, std::string_view iv, std::string& text)
{
    SaveCipher::DecryptFromBase64(base64, iv, text);
}

} // namespace MirvoLib
