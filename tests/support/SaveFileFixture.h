#pragma once
// Shared set-up of the save-store tests: an empty data folder, the default
// key, no outside settings, and helpers that take a save file apart.
#include "app/services/LocalSaveData.h"
#include "app/services/SaveKeySetting.h"
#include "platform/core/runtime/Application.h"
#include "platform/services/AesCbc.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/Base64.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace TestSupport
{

class SaveFileFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::unsetenv("PELLORA_SAVE_KEY");
        ::setenv("PELLORA_SETTINGS", m_dir.File("no-settings.json").c_str(), 1);
        Platform::Application::SetPersistentDataPath(m_dir.Path().string());
        MirvoLib::SaveKeySetting::Reload();
    }
    void TearDown() override
    {
        Platform::AtomicFile::SetInterruptBeforeRenameForTests(false);
        ::unsetenv("PELLORA_SAVE_KEY");
        ::unsetenv("PELLORA_SETTINGS");
        MirvoLib::SaveKeySetting::Reload();
    }

    /// One run of the app: a fresh engine and store.
    struct Run
    {
        TestEngine engine;
        MirvoLib::LocalSaveData& store = MirvoLib::LocalSaveData::Create();
        /// The first frame starts the store; from then on it hears focus and quit notices.
        Run() { engine.Frame(); }
        void LoseFocus() { engine->SendApplicationFocus(false); }
    };

    std::string SavePath() const { return m_dir.File("where.bytes"); }
    std::string SaveBytes() const { return TempDir::Read(SavePath()); }

    static std::string LengthBytes(uint32_t n)
    {
        std::string out;
        for (int b = 0; b < 4; ++b)
            out += static_cast<char>((n >> (8 * b)) & 0xFF);
        return out;
    }
    /// A save file holding `records`, made with our own crypto (interop is tested separately).
    static std::string MakeFile(const std::string& records, const std::string& key = "Wq7eLm2Rtz8Kd4Hp",
                                const std::string& iv = "0123456789abcdef")
    {
        auto bytes = [](const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); };
        std::string base64 =
            Platform::Base64::Encode(Platform::AesCbc::Encrypt(bytes(records), bytes(key), bytes(iv)));
        return LengthBytes(static_cast<uint32_t>(iv.size())) + iv +
               LengthBytes(static_cast<uint32_t>(base64.size())) + base64;
    }
    /// The record text inside a save file; throws when `key` cannot read it.
    static std::string RecordText(const std::string& file, const std::string& key = "Wq7eLm2Rtz8Kd4Hp")
    {
        auto readLength = [&](size_t at)
        {
            uint32_t n = 0;
            for (size_t b = 0; b < 4; ++b)
                n |= static_cast<uint32_t>(static_cast<unsigned char>(file.at(at + b))) << (8 * b);
            return n;
        };
        uint32_t l1 = readLength(0);
        std::string iv = file.substr(4, l1);
        uint32_t l2 = readLength(4 + l1);
        auto cipher = Platform::Base64::Decode(file.substr(8 + l1, l2));
        auto bytes = [](const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); };
        auto plain = Platform::AesCbc::Decrypt(cipher, bytes(key), bytes(iv));
        return std::string(plain.begin(), plain.end());
    }

    TempDir m_dir{"pellora-save"};
};

} // namespace TestSupport
