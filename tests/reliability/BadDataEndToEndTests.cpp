// Broken data at the edges of the real game: a save file, the text table and
// scene files. Each gives one clear log line that names the file and what is
// wrong, and the game goes on with what it can: rounds still start and finish.
#include "app/services/LocalSaveData.h"
#include "app/services/LocalizeTextManager.h"
#include "app/services/SetLocalize.h"
#include "platform/core/objects/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

using namespace Platform;
using ReliabilityTests::HeadlessGame;
using TestSupport::TempDir;

namespace
{

// Gives each test its own temporary directory, with a copy of the shipped assets under "assets"
// and a place for saves under "data". A test damages a file there, plays the game headless on it
// and then reads the log, the labels or the save file. The shipped files stay as they are, so the
// order in which the tests run does not matter.
class BadDataEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tests edit the English text table and compare labels with English words, so the
        // language is fixed before a game starts.
        Application::SetLanguage(SystemLanguage::English);
        // This overload of copy throws when it fails, so a missing asset directory fails the test
        // here and not later in some unrelated check.
        std::filesystem::copy(PELLORA_ASSET_DIR, Assets(), std::filesystem::copy_options::recursive);
    }

    /// A copy of the shipped assets, for the test to break.
    std::string Assets() const { return m_dir.File("assets"); }
    std::string Data() const { return m_dir.File("data"); }
    // Changes the first occurrence and leaves later ones alone. The text has to match the file
    // character for character, including spaces and line ends. A failed ASSERT leaves this
    // function but not the test that called it.
    void Replace(const std::string& assetPath, const std::string& from, const std::string& to)
    {
        std::string path = Assets() + "/" + assetPath;
        std::string text = TempDir::Read(path);
        // The check has to come before the replacement, because std::string::replace throws when
        // it is given npos as the position.
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from << " is not in " << assetPath << " any more";
        TempDir::Write(path, text.replace(at, from.size(), to));
    }

    /// The text each localised label shows, by its key.
    static std::map<std::string, std::string> LocalisedLabels(Engine& engine)
    {
        std::map<std::string, std::string> labels;
        engine.ForEachObject(
            [&](GameObject& o)
            {
                // Objects that have a SetLocalize but no Text are left out. When two labels share
                // a key, the one visited last stays in the map.
                if (auto* localize = o.GetComponent<BaseSystem::SetLocalize>())
                    if (auto* text = o.GetComponent<UI::Text>())
                        labels[localize->TextId()] = text->GetText();
            });
        return labels;
    }

    TempDir m_dir{"pellora-bad-data"};
};

} // namespace

TEST_F(BadDataEndToEnd, AnUnreadableSaveFileStartsAFreshGameKeepsTheBadCopyAndTheRoundIsSaved)
{
    const std::string garbage = "\x10\0\0\0this is no vector and no Base64 text";
    std::filesystem::create_directories(Data());
    TempDir::Write(Data() + "/where.bytes", garbage);
    {
        // The inner block destroys this game before its files are read back and before a second
        // Engine is built below.
        HeadlessGame game(PELLORA_ASSET_DIR, Data());
        ASSERT_TRUE(game.LoadScene("Game"));
        ASSERT_TRUE(game.PlayRounds(1));
        // The two counts work together: one error in all, and one that names the save file, so
        // nothing else was logged as an error. The searched text stops after the colon, which
        // leaves the wording of the reason free.
        ASSERT_EQ(game.Log().Count(LogLevel::Error), 1);
        EXPECT_EQ(game.Log().Count(LogLevel::Error, "cannot read the save file " + Data() + "/where.bytes: "),
                  1);
    }
    EXPECT_EQ(TempDir::Read(Data() + "/where.bytes.bad"), garbage);

    Engine engine;
    // The capture has to exist before the store is created, because creating the store is what
    // reads the file and would log a problem with it.
    LogCapture log;
    MirvoLib::LocalSaveData& store = MirvoLib::LocalSaveData::Create();
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "the file written after the bad one is readable";
    // The default of -1 tells a key that is absent from a level that was really saved as 1.
    EXPECT_EQ(store.GetInt("level", -1), 1) << "the finished round is in the new file";
}

TEST_F(BadDataEndToEnd, LabelsWhoseTextIsMissingOrEmptyShowTheErrorMarkAndTheRoundsGoOn)
{
    // The first edit takes out the whole line with its line end, so the key is unknown. The second
    // keeps the key and leaves nothing after the comma. Both have to end in the same mark on the
    // label.
    Replace("Text/TextQRN37_English.txt", "TUTORIAL_GEM,\"Gems score extra points\"\n", "");
    Replace("Text/TextQRN37_English.txt", "TUTORIAL_MOVE,\"Drag to steer<br>your mower\"", "TUTORIAL_MOVE,");
    HeadlessGame game(Assets(), Data());
    ASSERT_TRUE(game.LoadScene("Game"));
    game.Frame();
    game.Frame();
    std::map<std::string, std::string> labels = LocalisedLabels(game.Engine());
    // Checked with count first, because operator[] on a map adds an empty string for a key it
    // lacks, and a missing label would then look like a label with the wrong text.
    ASSERT_EQ(labels.count("TUTORIAL_GEM"), 1u);
    EXPECT_EQ(labels["TUTORIAL_GEM"], "* error *");
    EXPECT_EQ(labels["TUTORIAL_MOVE"], "* error *");
    EXPECT_TRUE(game.PlayRounds(2));
    EXPECT_EQ(game.Log().Count(LogLevel::Error), 0) << "a missing text is no error of the table";
}

TEST_F(BadDataEndToEnd, ARepeatedKeyInTheTextTableIsOneWarningTheLaterLineWinsAndEveryOtherLabelIsRead)
{
    // Changing the key alone turns the gem line into a second TUTORIAL_MOVE line. One edit thus
    // gives both a repeated key and a key with no line at all, and the line numbers of the table
    // stay the same.
    Replace("Text/TextQRN37_English.txt", "TUTORIAL_GEM,", "TUTORIAL_MOVE,");
    HeadlessGame game(Assets(), Data());
    ASSERT_TRUE(game.LoadScene("Game"));
    EXPECT_TRUE(game.PlayRounds(1));
    EXPECT_EQ(game.Log().Count(LogLevel::Error), 0);
    // The count by table name rules out a second warning about the same table; the next one pins
    // the line and the key.
    ASSERT_EQ(game.Log().Count(LogLevel::Warning, "Text/TextQRN37_English"), 1);
    EXPECT_EQ(
        game.Log().Count(LogLevel::Warning, "Text/TextQRN37_English.txt line 17: the key \"TUTORIAL_MOVE\""),
        1);
    std::map<std::string, std::string> labels = LocalisedLabels(game.Engine());
    EXPECT_EQ(labels["TUTORIAL_MOVE"], "Gems score extra points") << "the later line wins";
    EXPECT_EQ(labels["TUTORIAL_GEM"], "* error *") << "the key the slip lost";
    const BaseSystem::LocalizeTextManager* texts = BaseSystem::LocalizeTextManager::Instance();
    ASSERT_NE(texts, nullptr);
    EXPECT_TRUE(texts->IsReady());
    // TUTORIAL_FLOWER stands below the repeated line, so finding its text shows that reading did
    // not stop at the repeat.
    const std::string* after = texts->Get("TUTORIAL_FLOWER");
    ASSERT_NE(after, nullptr) << "the lines after the repeat are read";
    EXPECT_EQ(*after, "Flowers cannot be mowed");
}

TEST_F(BadDataEndToEnd, AFieldOfTheWrongKindInTheGameSceneIsOneLineAndRoundsStillReload)
{
    Replace("Scenes/Game.json", "\"m_reloadDelay\": 2.0", "\"m_reloadDelay\": \"soon\"");
    HeadlessGame game(Assets(), Data());
    ASSERT_TRUE(game.LoadScene("Game"));
    EXPECT_TRUE(game.PlayRounds(2)) << "the reload after the first round still happens";
    // One line for each of the two loads of the scene.
    ASSERT_EQ(game.Log().Count(LogLevel::Error), 2);
    // The place reads from the outside in: the file, the path of the object, the component type in
    // brackets, then the field.
    EXPECT_EQ(game.Log().Count(LogLevel::Error,
                               "Scenes/Game.json: /RoundDirector [Pellora.RoundDirector]: m_reloadDelay: "),
              2);
}

TEST_F(BadDataEndToEnd, ASceneFileThatIsNoJsonIsOneLineAndTheGameCanBeLoadedAfterIt)
{
    TempDir::Write(Assets() + "/Scenes/Broken.json", "{ \"objects\": [ { \"name\": ");
    HeadlessGame game(Assets(), Data());
    ASSERT_TRUE(game.LoadScene("Game"));
    game.Frame();
    // The load is requested through SceneManager, since this one is meant to fail, and the two
    // frames after it give it time to run.
    SceneManager::LoadScene("Broken");
    game.Frame();
    game.Frame();
    ASSERT_EQ(game.Log().Count(LogLevel::Error), 1);
    EXPECT_EQ(game.Log().Count(LogLevel::Error, "Scenes/Broken.json: not valid JSON"), 1);
    ASSERT_TRUE(game.LoadScene("Game"));
    EXPECT_TRUE(game.PlayRounds(1));
}

TEST_F(BadDataEndToEnd, AFieldBuilderTypeInLowerCaseIsReportedWithTheRightNameAndItsAbsenceSaidOncePerScene)
{
    // The names differ in the case of one letter, which is enough to make the type unknown, so the
    // object is left without its field builder.
    Replace("Scenes/Game.json", "\"type\": \"Pellora.BreakObjectManager\"",
            "\"type\": \"pellora.BreakObjectManager\"");
    HeadlessGame game(Assets(), Data());
    ASSERT_TRUE(game.LoadScene("Game"));
    for (int i = 0; i < 600; ++i)
        game.Frame(); // the round waits for a field that never comes, asking for it every frame
    EXPECT_EQ(game.Log().Count(LogLevel::Error,
                               "Scenes/Game.json: /BreakObjectManager: unknown component type "
                               "'pellora.BreakObjectManager' (did you mean "
                               "'Pellora.BreakObjectManager'?)"),
              1);
    // The Japanese text says that no SceneNode has Pellora.BreakObjectManager attached. One line
    // after 600 frames of asking shows that the message is held back after the first time.
    EXPECT_EQ(game.Log().Count(LogLevel::Error,
                               "Pellora.BreakObjectManager をアタッチしているSceneNodeはありません"),
              1);
    ASSERT_TRUE(game.LoadScene("Game"));
    for (int i = 0; i < 60; ++i)
        game.Frame();
    EXPECT_EQ(game.Log().Count(LogLevel::Error,
                               "Pellora.BreakObjectManager をアタッチしているSceneNodeはありません"),
              2)
        << "once more for the new scene";
    // Per load: the unknown type, the missing field builder, and the round director that cannot start.
    EXPECT_EQ(game.Log().Count(LogLevel::Error, "RoundDirector on 'RoundDirector': needs a GameManager and a "
                                                "BreakObjectManager"),
              2);
    // Three messages per load and two loads make 6. The lambda joins the whole log for the failure
    // text, and gtest runs it just when the check fails.
    EXPECT_EQ(game.Log().Count(LogLevel::Error), 6) << [&]
    {
        std::string all;
        for (const LogCapture::Line& line : game.Log().Lines())
            all += line.text + "\n";
        return all;
    }();
}

TEST_F(BadDataEndToEnd, AGemTemplateThatIsNoJsonIsOneLineWithItsPlaceAndTheRoundsGoOnWithoutGems)
{
    // A double ends near 1.8e308, so 1e400 cannot be read. On the second line two spaces, the
    // quoted key, the colon and a space fill columns 1 to 11, which puts the number at column 12.
    TempDir::Write(Assets() + "/Templates/Gem.json", "{ \"name\": \"Gem\",\n  \"layer\": 1e400 }");
    HeadlessGame game(Assets(), Data());
    ASSERT_TRUE(game.LoadScene("Game"));
    EXPECT_TRUE(game.PlayRounds(1));
    EXPECT_EQ(game.Log().Count(LogLevel::Error,
                               "Templates/Gem.json: not valid JSON at line 2, column 12: the number "
                               "1e400 is out of range"),
              1);
    // The template did not load, so the reference in m_itemObjs[0] stays empty, and the message
    // gives the place in the scene data where it was set. With the parse error above this makes
    // the 2 errors counted below.
    EXPECT_EQ(game.Log().Count(LogLevel::Error,
                               "Instantiate: the template reference is empty (Scenes/Game.json: "
                               "/ItemManager [Pellora.ItemManager]: m_itemObjs[0].templateObj)"),
              1)
        << "the gems of the round, said once";
    EXPECT_EQ(game.Log().Count(LogLevel::Error), 2);
}
