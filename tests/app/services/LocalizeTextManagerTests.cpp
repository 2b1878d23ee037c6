/*
 * Checks how text tables are read, which language's table is chosen, and what labels show while a
 * table is loading, ready or absent. The fixture writes small tables to a temporary folder, points
 * the asset root there, starts an engine and a manager, and reads texts by key. The asset root and
 * the device language are shared by the whole process, so the fixture puts them back after each
 * test. The last test leaves the fixture aside and checks the tables that ship with the game.
 */
#include "app/services/LocalizeTextManager.h"
#include "app/services/SetLocalize.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/Log.h"
#include "platform/scene/Assets.h"
#include "platform/ui/Text.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>

using BaseSystem::LocalizeTextManager;
using BaseSystem::SetLocalize;
using Platform::SystemLanguage;

namespace
{
class LocalizeTextTest : public ::testing::Test
{
protected:
    void SetUp() override { m_originalRoot = Platform::Assets::Root(); }
    void TearDown() override
    {
        Platform::Assets::SetRoot(m_originalRoot);
        Platform::Application::SetLanguage(SystemLanguage::English);
    }
    /// Points the assets at a folder holding only the given tables.
    void UseTables(const std::string& english, const std::string& japanese = {})
    {
        // An empty argument writes no table but leaves one written earlier in the same test in
        // place. UseTables("") therefore gives a folder without tables only when it is the first
        // call.
        std::filesystem::create_directories(m_dir.Path() / "Text");
        if (!english.empty())
            TestSupport::TempDir::Write(m_dir.File("Text/TextQRN37_English.txt"), english);
        if (!japanese.empty())
            TestSupport::TempDir::Write(m_dir.File("Text/TextQRN37_Japanese.txt"), japanese);
        Platform::Assets::SetRoot(m_dir.Path().string());
    }
    /// A fresh engine (one runs at a time), as a restart of the app would have it.
    TestSupport::TestEngine& NewRun()
    {
        // The old engine must be gone before the new one is built; assigning alone would construct
        // the second while the first still ran. References to a manager or label of the old run
        // are invalid from here on.
        m_engine.reset();
        m_engine = std::make_unique<TestSupport::TestEngine>();
        return *m_engine;
    }
    TestSupport::TestEngine& Engine() { return m_engine ? *m_engine : NewRun(); }
    // The language is set before the manager is created because the manager picks its table from
    // it. One frame is enough to load a table that exists. The returned reference is good until
    // the next NewRun.
    LocalizeTextManager& StartManager(SystemLanguage language)
    {
        Engine();
        Platform::Application::SetLanguage(language);
        LocalizeTextManager::Create();
        Engine().Frame();
        return *LocalizeTextManager::Instance();
    }
    static std::string Text(LocalizeTextManager& m, const std::string& key)
    {
        const std::string* t = m.Get(key);
        // The mark keeps a key that is absent apart from one whose text is empty.
        return t ? *t : "<absent>";
    }

    // Declared before the engine, so the folder is destroyed after it and the files outlast the
    // run that reads them.
    TestSupport::TempDir m_dir{"pellora-text"};
    std::string m_originalRoot;
    std::unique_ptr<TestSupport::TestEngine> m_engine;
};
} // namespace

// Only the first comma separates, so "Mow, then win" keeps its own. Quotes are removed at the ends
// of a text, even doubled ones, but not inside it. Keys are taken as written, with their trailing
// space, and lines that are blank or have no comma add nothing.
TEST_F(LocalizeTextTest, LinesAreReadByTheFirstCommaWithBreaksAndOuterQuotesHandled)
{
    UseTables("plain,Hello\n"
              "quoted,\"Mow, then win\"\n"
              "twoLines,First<br>Second\n"
              "doubleQuoted,\"\"wrapped\"\"\n"
              "inner,say \"hi\" now\n"
              "empty,\n"
              "no comma here\n"
              "\n"
              "key with space ,x\n"
              "header,text\n");
    LocalizeTextManager& m = StartManager(SystemLanguage::English);
    ASSERT_TRUE(m.IsReady());
    EXPECT_EQ(Text(m, "plain"), "Hello");
    EXPECT_EQ(Text(m, "quoted"), "Mow, then win");
    EXPECT_EQ(Text(m, "twoLines"), "First\nSecond");
    EXPECT_EQ(Text(m, "doubleQuoted"), "wrapped");
    EXPECT_EQ(Text(m, "inner"), "say \"hi\" now");
    EXPECT_EQ(Text(m, "empty"), "");
    EXPECT_EQ(Text(m, "key with space "), "x");
    EXPECT_EQ(Text(m, "key with space"), "<absent>");
    EXPECT_EQ(Text(m, "header"), "text");
    EXPECT_EQ(Text(m, "no comma here"), "<absent>");
}

// Lines are split at the line feed alone, so the carriage return belongs to the text. The second
// entry also shows that each end is stripped by itself: the opening quote goes although the
// closing one stays.
TEST_F(LocalizeTextTest, CarriageReturnLineEndsStayInTheTexts)
{
    UseTables("a,one\r\nb,\"two\"\r\n");
    LocalizeTextManager& m = StartManager(SystemLanguage::English);
    EXPECT_EQ(Text(m, "a"), "one\r");
    EXPECT_EQ(Text(m, "b"), "two\"\r"); // the closing quote is not at the end any more
}

TEST_F(LocalizeTextTest, TheDeviceLanguagePicksTheTableAndOthersFallBackToEnglish)
{
    UseTables("hello,Hello\n", "hello,こんにちは\n");
    const struct
    {
        SystemLanguage device;
        SystemLanguage table;
        const char* text;
    } cases[] = {
        {SystemLanguage::Japanese, SystemLanguage::Japanese, "こんにちは"},
        {SystemLanguage::French, SystemLanguage::English, "Hello"},
        {SystemLanguage::English, SystemLanguage::English, "Hello"},
        {SystemLanguage::Unknown, SystemLanguage::English, "Hello"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(Platform::LanguageName(c.device));
        // Each device language needs a fresh manager that chooses its table at the start;
        // StartManager then uses this engine.
        NewRun();
        LocalizeTextManager& m = StartManager(c.device);
        EXPECT_TRUE(m.IsReady());
        EXPECT_EQ(m.Language(), c.table);
        EXPECT_EQ(Text(m, "hello"), c.text);
    }
}

TEST_F(LocalizeTextTest, SetupWithTheCurrentLanguageDoesNothingAndAsyncLoadsFinishInALaterFrame)
{
    UseTables("hello,Hello\n", "hello,こんにちは\n");
    LocalizeTextManager& m = StartManager(SystemLanguage::English);
    // The table on disk gains a line after loading. If Setup read it again for the same language,
    // "extra" would turn up.
    TestSupport::TempDir::Write(m_dir.File("Text/TextQRN37_English.txt"), "hello,Hello\nextra,More\n");
    m.Setup(SystemLanguage::English, false);
    EXPECT_EQ(Text(m, "extra"), "<absent>");

    // The first manager ends here, so m must not be used below.
    TestSupport::TestEngine& engine = NewRun();
    Platform::Application::SetLanguage(SystemLanguage::Japanese);
    LocalizeTextManager::Create();
    LocalizeTextManager& late = *LocalizeTextManager::Instance();
    // Setup is called before any frame has run, so the check right after it sees the load still
    // pending.
    late.Setup(SystemLanguage::Japanese, true);
    EXPECT_FALSE(late.IsReady());
    engine.Frames(3);
    EXPECT_TRUE(late.IsReady());
    EXPECT_EQ(Text(late, "hello"), "こんにちは");
}

TEST_F(LocalizeTextTest, HandEditedTablesLoadWholeAndEachSlipIsOneWarningWithFileAndLine)
{
    // The byte-order mark stands in a literal of its own because the "f" of "first" is a hex digit
    // and would be taken into the escape \xBF. When loading, the mark must be dropped, or it would
    // become part of the first key and "first" would not be found.
    const struct
    {
        const char* name;
        std::string table;
        std::map<std::string, std::string> expected;
        const char* warning; ///< a fragment of the one warning, or nullptr for none
    } cases[] = {
        {"a byte-order mark",
         "\xEF\xBB\xBF"
         "first,1\nsecond,2\n",
         {{"first", "1"}, {"second", "2"}},
         nullptr},
        {"a byte-order mark and Windows line ends",
         "\xEF\xBB\xBF"
         "first,1\r\n",
         {{"first", "1\r"}},
         nullptr},
        {"a repeated key",
         "a,1\nb,2\na,3\nc,4\n",
         {{"a", "3"}, {"b", "2"}, {"c", "4"}},
         "TextQRN37_English.txt line 3: the key \"a\""},
        {"a repeat on the last line without a line feed",
         "a,1\nb,2\nb,two",
         {{"a", "1"}, {"b", "two"}},
         "TextQRN37_English.txt line 3: the key \"b\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        UseTables(c.table);
        NewRun();
        // The capture starts after the old engine has gone and before the table is loaded, so it
        // holds the messages of this row alone.
        Platform::LogCapture log;
        LocalizeTextManager& m = StartManager(SystemLanguage::English);
        EXPECT_TRUE(m.IsReady());
        for (const auto& [key, text] : c.expected)
            EXPECT_EQ(Text(m, key), text) << key;
        EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);
        // The total and the fragment count below work together: there is exactly one warning, and
        // it is the expected one.
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning), c.warning ? 1 : 0);
        if (c.warning)
        {
            EXPECT_EQ(log.Count(Platform::LogLevel::Warning, c.warning), 1);
        }
    }
}

// If the folder were read as an empty table, the manager would be ready and labels would change to
// the error mark. As a missing table it leaves the manager not ready, and the path is named once,
// not in each frame.
TEST_F(LocalizeTextTest, AFolderInPlaceOfTheTableIsAMissingTableNotAnEmptyOne)
{
    UseTables("");
    std::filesystem::create_directories(m_dir.Path() / "Text" / "TextQRN37_English.txt");
    Platform::LogCapture log;
    LocalizeTextManager& m = StartManager(SystemLanguage::English);
    Engine().Frames(3);
    EXPECT_FALSE(m.IsReady());
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning, m_dir.File("Text/TextQRN37_English.txt")), 1);
}

TEST_F(LocalizeTextTest, SetLocalizeShowsTheTextOrTheErrorMarkOnceTheTableIsReady)
{
    UseTables("title,Result\nempty,\n");
    Engine();
    auto make = [](const std::string& key) -> Platform::UI::Text&
    {
        Platform::GameObject& o = Platform::GameObject::Create(key);
        SetLocalize& s = o.AddComponent<SetLocalize>();
        s.SetTextId(key);
        // The pointer is used without a check because adding SetLocalize also gives the object a
        // Text.
        Platform::UI::Text* text = o.GetComponent<Platform::UI::Text>();
        text->SetText("scene text");
        return *text;
    };
    Platform::UI::Text& title = make("title");
    Platform::UI::Text& empty = make("empty");
    Platform::UI::Text& missing = make("missing");
    Engine().Frames(2);
    EXPECT_EQ(title.GetText(), "scene text"); // no manager yet: the labels wait
    StartManager(SystemLanguage::English);
    // StartManager's frame loads the table; this further frame gives the waiting labels time to
    // pick up their texts.
    Engine().Frame();
    EXPECT_EQ(title.GetText(), "Result");
    // The manager returns an empty text for this key, but a label treats it like an unknown key,
    // so a blank translation shows on screen.
    EXPECT_EQ(empty.GetText(), "* error *");
    EXPECT_EQ(missing.GetText(), "* error *");
}

// With no table in either language, the wait has no end: after ten frames the label still shows
// the text from the scene and not the error mark.
TEST_F(LocalizeTextTest, WithoutATableTheManagerStaysNotReadyAndLabelsKeepTheirText)
{
    UseTables("");
    Engine();
    Platform::GameObject& o = Platform::GameObject::Create("Label");
    o.AddComponent<SetLocalize>().SetTextId("title");
    o.GetComponent<Platform::UI::Text>()->SetText("scene text");
    Platform::LogCapture log;
    LocalizeTextManager& m = StartManager(SystemLanguage::Japanese);
    Engine().Frames(10);
    EXPECT_FALSE(m.IsReady());
    EXPECT_EQ(o.GetComponent<Platform::UI::Text>()->GetText(), "scene text");
}

TEST(ShippedTextTables, BothLanguagesLoadWithTheSameKeysAndNoEmptyTexts)
{
    std::set<std::string> keys[2];
    SystemLanguage languages[2] = {SystemLanguage::English, SystemLanguage::Japanese};
    for (int i = 0; i < 2; ++i)
    {
        // Built inside the loop, so the first engine and its manager are gone before the next
        // language starts.
        TestSupport::TestEngine engine;
        Platform::LogCapture log;
        Platform::Application::SetLanguage(languages[i]);
        LocalizeTextManager::Create();
        engine.Frame();
        LocalizeTextManager& m = *LocalizeTextManager::Instance();
        ASSERT_TRUE(m.IsReady()) << Platform::LanguageName(languages[i]);
        EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);
        auto text = Platform::Assets::LoadText(LocalizeTextManager::TablePath(languages[i]));
        ASSERT_TRUE(text);
        // A carriage return would stay at the end of each text, so the shipped tables must use
        // plain line feeds.
        EXPECT_EQ(text->find('\r'), std::string::npos);
        size_t start = 0;
        while (start < text->size())
        {
            size_t end = text->find('\n', start);
            std::string line = text->substr(start, end - start);
            start = end == std::string::npos ? text->size() : end + 1;
            if (line.empty())
                continue;
            // In a line without a comma the whole line becomes the key. The manager does not know
            // such a key, so the lookup below fails and names the line.
            std::string key = line.substr(0, line.find(','));
            keys[i].insert(key);
            const std::string* value = m.Get(key);
            ASSERT_NE(value, nullptr) << key;
            // An empty text would show as the error mark on a label.
            EXPECT_FALSE(value->empty()) << key;
        }
    }
    Platform::Application::SetLanguage(SystemLanguage::English);
    // A key present in one language only would show the error mark in the other. As both sets are
    // equal, checking the needed keys in the first one covers both.
    EXPECT_EQ(keys[0], keys[1]);
    for (const char* needed :
         {"COUNTDOWN_GO", "RANKING_TITLE", "BUTTON_NEXT", "TUTORIAL_MOVE", "SETTINGS_TITLE"})
        EXPECT_EQ(keys[0].count(needed), 1u) << needed;
}
