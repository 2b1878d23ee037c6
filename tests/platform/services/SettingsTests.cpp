/*
 * Checks how a setting is found: first in an environment variable, then in a JSON file that may be
 * absent, broken, large or changed between reads. The fixture points PELLORA_SETTINGS at a file in
 * a temporary folder, tests rewrite that file, and LogCapture counts the warnings each lookup
 * causes. Lookup gives an empty result when neither place has a usable value. Repeated lookups
 * must neither repeat a warning nor read an unchanged large file again.
 */
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/Log.h"
#include "platform/services/Settings.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using Platform::Settings;
namespace fs = std::filesystem;

namespace
{
// Environment variables and the log's echo belong to the whole process, so TearDown undoes both;
// otherwise later tests would read this fixture's file name.
class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_file = (m_dir / "settings.json").string();
        ::setenv("PELLORA_SETTINGS", m_file.c_str(), 1);
        ::unsetenv("PELLORA_TEST_SETTING");
        // The tests provoke warnings on purpose, so they are kept off stderr.
        Platform::Log::SetEchoToStderr(false);
    }
    void TearDown() override
    {
        ::unsetenv("PELLORA_SETTINGS");
        ::unsetenv("PELLORA_TEST_SETTING");
        Platform::Log::SetEchoToStderr(true);
    }
    void WriteFile(const std::string& text) { TestSupport::TempDir::Write(m_file, text); }
    // Must be declared before m_dir, because members are initialised in declaration order and
    // m_dir copies this folder's path.
    TestSupport::TempDir m_temp{"pellora-settings"};
    fs::path m_dir = m_temp.Path();
    std::string m_file;
};
} // namespace

TEST_F(SettingsTest, TheEnvironmentVariableWinsOverTheSettingsFile)
{
    WriteFile(R"({"Name": "from-file"})");
    ::setenv("PELLORA_TEST_SETTING", "from-env", 1);
    auto value = Settings::Lookup("Name", "PELLORA_TEST_SETTING");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->value, "from-env");
    // The source says where the value came from, here the variable's name and in the next test the
    // file's path.
    EXPECT_NE(value->source.find("PELLORA_TEST_SETTING"), std::string::npos);
}

TEST_F(SettingsTest, TheSettingsFileIsUsedWhenNoVariableIsSet)
{
    WriteFile(R"({"Name": "from-file", "Other": "x"})");
    auto value = Settings::Lookup("Name", "PELLORA_TEST_SETTING");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->value, "from-file");
    EXPECT_NE(value->source.find(m_file), std::string::npos);
    EXPECT_FALSE(Settings::Lookup("Missing", "PELLORA_TEST_SETTING"));
}

TEST_F(SettingsTest, ABrokenSettingsFileIsReportedOnceWithWhereAndIgnored)
{
    struct Case
    {
        const char* what;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"not JSON", "{\n  \"Name\": x}", ": not valid JSON at line 2, column 11: "},
        {"a number out of range", R"({"Other": 1e400})",
         ": not valid JSON at line 1, column 11: a number is out of range"},
        {"not an object", R"(["Name"])", " is not a JSON object"},
        {"a value that is no string", R"({"Name": 42})", ": \"Name\" must be a string"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Platform::LogCapture log;
        WriteFile(c.text);
        // Every setting read looks the file up again; its problem is still said once.
        for (int i = 0; i < 10; ++i)
            EXPECT_FALSE(Settings::Lookup("Name", "PELLORA_TEST_SETTING"));
        // The first count allows no other warning beside the expected one, and the second checks
        // its wording.
        ASSERT_EQ(log.Count(Platform::LogLevel::Warning), 1);
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "settings file " + m_file + c.expected), 1)
            << log.Lines()[0].text;
    }
    Platform::LogCapture log;
    WriteFile(R"({"Name": "fixed"})");
    ASSERT_TRUE(Settings::Lookup("Name", "PELLORA_TEST_SETTING"));
    // A readable file came in between, so this break counts as a new problem.
    WriteFile("{not json");
    EXPECT_FALSE(Settings::Lookup("Name", "PELLORA_TEST_SETTING"));
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 1) << "a file broken anew is said again";
}

TEST_F(SettingsTest, WithoutTheVariableTheFileLivesInTheDataFolder)
{
    ::unsetenv("PELLORA_SETTINGS");
    Platform::Application::SetPersistentDataPath(m_dir.string());
    EXPECT_EQ(Settings::FilePath(), (m_dir / "settings.json").string());
}

TEST_F(SettingsTest, ALargeFileIsReadOnlyWhenItChangesAndAValueProblemIsSaidOncePerContent)
{
    // JSON allows white space between tokens, so 200 KiB of spaces make the file large without
    // changing its meaning.
    const std::string padding(200 * 1024, ' ');
    WriteFile("{\"Name\": \"first\"," + padding + "\"Other\": \"x\"}");
    // The counter is not reset here, so the test compares it with its value before the lookups.
    const int before = Settings::FileReads();
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(Settings::Lookup("Name", "PELLORA_TEST_SETTING")->value, "first");
    EXPECT_EQ(Settings::FileReads() - before, 1) << "a large file that did not change is not read again";
    // "second" is a character longer than "first", so the size changes along with the content.
    WriteFile("{\"Name\": \"second\"," + padding + "\"Other\": \"x\"}");
    EXPECT_EQ(Settings::Lookup("Name", "PELLORA_TEST_SETTING")->value, "second")
        << "read again once it changed";

    // A caller's problem with a value: once for a content, again for a new one.
    Platform::LogCapture log;
    for (int i = 0; i < 5; ++i)
        Settings::WarnOnce(*Settings::Lookup("Name", "PELLORA_TEST_SETTING"), "Name is no good");
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "Name is no good"), 1);
    WriteFile("{\"Name\": \"third\"}");
    Settings::WarnOnce(*Settings::Lookup("Name", "PELLORA_TEST_SETTING"), "Name is no good");
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "Name is no good"), 2);
}

// The file may hold the save key: a broken one is reported by where it breaks, never by what it says.
TEST_F(SettingsTest, NoMessageAboutABrokenFileCarriesAnyPartOfItsText)
{
    const std::string secret = "Wq4kEp7Vpe8Lk7Vs";
    const std::string cases[] = {
        "{\"EncryptKey\": \"" + secret + "\n\"}",               // a line feed inside the string
        "{\"EncryptKey\": \"" + secret,                         // the string never ends
        "{\"EncryptKey\": \"" + secret + "\x01\"}",             // a control character
        "{\"EncryptKey\": \"" + secret + "\\q\"}",              // a bad escape
        "{\"EncryptKey\": 123456789012345678901234567890e999}", // a number out of range
        "{\"EncryptKey\" \"" + secret + "\"}",                  // no colon
    };
    for (const std::string& text : cases)
    {
        SCOPED_TRACE(text);
        Platform::LogCapture log;
        WriteFile(text);
        EXPECT_FALSE(Settings::Lookup("EncryptKey", "PELLORA_TEST_SETTING"));
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string& line = log.Lines()[0].text;
        // Pieces from the start, middle and end of the secret are searched for one by one, so a
        // message quoting only an excerpt around the error is caught too. The last two pieces do
        // the same for the number.
        for (const std::string& piece : {secret.substr(0, 4), secret.substr(6, 4), secret.substr(12, 4),
                                         std::string("12345678"), std::string("e999")})
            EXPECT_EQ(line.find(piece), std::string::npos) << piece << " in: " << line;
    }
}
