// What the save store refuses or keeps aside so that nothing saved is lost:
// entries its lines cannot hold, every different unreadable file, a save path
// that is no file, a failed last save, and the old file of a new game.
#include "app/services/LocalSaveData.h"
#include "app/services/SaveFileStorage.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/Log.h"
#include "platform/services/AtomicFile.h"
#include "tests/support/SaveFileFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using MirvoLib::LocalSaveData;
using MirvoLib::SaveFileStorage;
using Platform::LogLevel;
using TestSupport::TempDir;
namespace fs = std::filesystem;

namespace
{
// The quit request and exit code belong to the whole process, so they are cleared after each test
// and cannot reach the next one.
class LocalSaveDataGuard : public TestSupport::SaveFileFixture
{
protected:
    void TearDown() override
    {
        Platform::Application::ClearQuitRequest(); // and the exit code a test marked
        SaveFileFixture::TearDown();
    }
};
} // namespace

TEST_F(LocalSaveDataGuard, EntriesTheLinesCannotHoldAreRefusedAtTheCallAndNothingElseChanges)
{
    // Saved entries are lines of the form key=value, so an equals sign or a line feed inside
    // either part would be read back differently. The third value would come back as a second
    // entry that sets level to 99.
    const struct
    {
        const char* name;
        std::string key;
        std::string value;
    } cases[] = {
        {"a key with an equals sign", "a=b", "1"},
        {"a key with a line feed", "a\nlevel", "99"},
        {"a value with a line feed that would overwrite the level", "note", "x\nlevel=99"},
        {"a value with an equals sign", "formula", "a=b"},
        {"a key of a line feed alone", "\n", "1"},
    };
    {
        Run first;
        first.store.SetInt("level", 3);
        // Losing focus writes the file, so the store is clean when the loop starts and a dirty
        // flag there could only come from a refused call.
        first.LoseFocus();
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.name);
            // A fresh capture for each row keeps the error count below at one per call.
            Platform::LogCapture log;
            EXPECT_FALSE(first.store.SetString(c.key, c.value));
            EXPECT_FALSE(first.store.IsDirty()) << "a refused call changes nothing";
            // The two entries are level and the DVK entry that the store adds on its own.
            EXPECT_EQ(first.store.Entries().size(), 2u);
            ASSERT_EQ(log.Count(LogLevel::Error), 1);
            EXPECT_EQ(log.Count(LogLevel::Error, "LocalSaveData.SetString: key \""), 1);
            // The refused key or value may hold a line feed, which must not split the message.
            EXPECT_EQ(log.Lines()[0].text.find('\n'), std::string::npos) << "one log line";
        }
        EXPECT_TRUE(first.store.SetString("plain", "text with spaces, commas; and \"quotes\""));
        first.LoseFocus();
    }
    // The first run is gone by now, so these values come from the file.
    Run second;
    EXPECT_EQ(second.store.GetInt("level", 0), 3);
    EXPECT_EQ(second.store.GetString("plain", ""), "text with spaces, commas; and \"quotes\"");
    EXPECT_EQ(second.store.Entries().size(), 3u);
}

TEST_F(LocalSaveDataGuard, EveryDifferentUnreadableFileIsKeptUnderItsOwnNameUpToTheLimit)
{
    auto bad = [](int n) { return "unreadable save number " + std::to_string(n); };
    // Puts the bytes at the save path, starts the store on them and expects one read error. The
    // result counts the warnings that a file was not copied aside or was kept already.
    auto startWith = [&](const std::string& bytes)
    {
        TempDir::Write(SavePath(), bytes);
        Platform::LogCapture log;
        Run run;
        EXPECT_EQ(log.Count(LogLevel::Error, "cannot read the save file"), 1);
        return log.Count(LogLevel::Warning, "is not") + log.Count(LogLevel::Warning, "kept already");
    };
    for (int n = 1; n <= 3; ++n)
        startWith(bad(n));
    // The first copy has no number; the later ones count from 2.
    EXPECT_EQ(TempDir::Read(SavePath() + ".bad"), bad(1)) << "the first copy is not overwritten";
    EXPECT_EQ(TempDir::Read(SavePath() + ".bad.2"), bad(2));
    EXPECT_EQ(TempDir::Read(SavePath() + ".bad.3"), bad(3));

    EXPECT_EQ(startWith(bad(2)), 1) << "the same bytes again: said, not copied again";
    EXPECT_FALSE(fs::exists(SavePath() + ".bad.4"));

    // The loop goes one past the limit on purpose: the last file finds no free name, so it gets no
    // copy and the earlier ones stay as they are.
    for (int n = 4; n <= SaveFileStorage::BAD_FILE_LIMIT + 1; ++n)
        startWith(bad(n));
    EXPECT_EQ(TempDir::Read(SaveFileStorage::BadFilePath(SaveFileStorage::BAD_FILE_LIMIT)),
              bad(SaveFileStorage::BAD_FILE_LIMIT));
    EXPECT_FALSE(fs::exists(SaveFileStorage::BadFilePath(SaveFileStorage::BAD_FILE_LIMIT + 1)));
    EXPECT_EQ(TempDir::Read(SavePath() + ".bad"), bad(1));
}

TEST_F(LocalSaveDataGuard, ASavePathThatIsAFolderIsOneClearLineAndNoSaveIsTried)
{
    fs::create_directories(SavePath());
    // The capture outlives the run, so errors made while the store shuts down are counted too.
    Platform::LogCapture log;
    {
        Run run;
        EXPECT_NE(run.store.Unusable().find(SavePath() + " is a folder"), std::string::npos)
            << run.store.Unusable();
        // The change, the lost focus and the quit each give the store a reason to save, yet none
        // of them may add an error or replace the folder.
        run.store.SetInt("level", 4);
        run.LoseFocus();
        run.engine->SendApplicationQuit();
    }
    ASSERT_EQ(log.Count(LogLevel::Error), 1) << log.Lines().back().text;
    EXPECT_EQ(log.Count(LogLevel::Error, SavePath() + " is a folder"), 1);
    EXPECT_TRUE(fs::is_directory(SavePath()));
}

TEST_F(LocalSaveDataGuard, AFailedSaveAtQuitIsLoggedOnceAndMarksTheRunFailed)
{
    Run run;
    run.store.SetInt("level", 5);
    // Makes the write stop before the new file takes the place of the old one, so the save at quit
    // fails.
    Platform::AtomicFile::SetInterruptBeforeRenameForTests(true);
    Platform::LogCapture log;
    run.engine->SendApplicationQuit();
    // Destroying the objects ends the store with its change still unsaved, a second chance to log
    // the same failure.
    run.engine->DestroyAllObjects();
    EXPECT_EQ(log.Count(LogLevel::Error, "progress could not be saved at quit"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "not once more when the store goes";
    // A non-zero exit code lets whoever started the program see that progress was lost.
    EXPECT_NE(Platform::Application::ExitCode(), 0);
}

TEST_F(LocalSaveDataGuard, ANewGameSetsTheOldFileAsideUnderANameOfItsOwn)
{
    EXPECT_EQ(SaveFileStorage::SetAside(), "") << "no file, nothing to keep";
    std::string first;
    {
        // No save is asked for here: ending the run is enough to write the level to the file.
        Run run;
        run.store.SetInt("level", 6);
    }
    first = SaveFileStorage::SetAside();
    ASSERT_FALSE(first.empty());
    // The file is moved and not copied, so the next run finds nothing and counts as a first open.
    EXPECT_FALSE(fs::exists(SavePath()));
    {
        Run run;
        EXPECT_TRUE(run.store.IsFirstOpen());
        run.store.SetInt("level", 1);
    }
    std::string second = SaveFileStorage::SetAside();
    EXPECT_NE(second, first) << "a second new game in the same second keeps both";
    // Each kept file still has the level of its own game, 6 and then 1, so the second call did not
    // overwrite the first.
    EXPECT_EQ(RecordText(TempDir::Read(first)), "DVK=2020/09/07\nlevel=6\n");
    EXPECT_EQ(RecordText(TempDir::Read(second)), "DVK=2020/09/07\nlevel=1\n");
}
