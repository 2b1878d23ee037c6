// How a session starts and ends through the binary: runs that cannot start say
// why in one line and exit non-zero, signals end a session in order with its
// progress saved, one data folder serves one game at a time, and a new game
// keeps the old progress aside.
//
// Sections: a game scene that cannot load; runs that cannot start; scene names
// and --help; the summary and the event log; quit signals; two games on one
// folder; --new-game; the largest level.
#include "app/services/LocalSaveData.h"
#include "platform/core/engine/Engine.h"
#include "platform/core/runtime/Application.h"
#include "tests/support/CliRecords.h"
#include "tests/support/RunBinary.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using CliTests::EventLines;
using CliTests::SavedLevel;
using CliTests::SaveText;
using TestSupport::RunOptions;
using TestSupport::RunPellora;
using TestSupport::TempDir;
namespace fs = std::filesystem;

namespace
{

// Serves both as the limit for a child process and as the longest wait in Eventually.
constexpr int LIMIT_SECONDS = 60;

// Options for a run with a time limit, where the environment is given as an assignment such as
// PELLORA_ASSETS=folder.
RunOptions Within(int seconds, std::string environment = "")
{
    return RunOptions{std::move(environment), seconds, false};
}

/// The game, headless, in a process of its own that the test can signal.
class BackgroundGame
{
public:
    // Forks and replaces the child with the game binary. No --games is passed, so it plays round
    // after round until it is signalled, and the test follows it through the events file.
    BackgroundGame(const std::string& dataDir, const std::string& events)
    {
        // Empties the stdio buffers before the fork, so the child does not start with a copy of
        // pending test output.
        std::fflush(nullptr);
        m_pid = ::fork();
        // The child runs this branch alone. A successful execl does not return, so _exit is
        // reached only if the binary could not be started; 127 is the shell's usual code for that.
        // It is _exit and not exit so that the test program's own exit handlers do not run a
        // second time in the child.
        if (m_pid == 0)
        {
            // Both output streams are thrown away, which keeps the game's lines out of the test
            // report.
            int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execl(PELLORA_BINARY, PELLORA_BINARY, "--headless", "--scene", "Game", "--seed", "7",
                    "--data-dir", dataDir.c_str(), "--events", events.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    // A failed assertion leaves the test early with the game still running. It is then killed and
    // waited for, so that no process outlives the test or lingers as a zombie. After a Wait
    // nothing is sent, as the system may have given the number to another process.
    ~BackgroundGame()
    {
        if (m_pid > 0 && !m_done)
        {
            ::kill(m_pid, SIGKILL);
            Wait();
        }
    }
    // A copy would be a second owner of the same process and would signal and wait for it again.
    BackgroundGame(const BackgroundGame&) = delete;
    BackgroundGame& operator=(const BackgroundGame&) = delete;

    pid_t Pid() const { return m_pid; }
    // To be called before Wait, while the process number still belongs to this game.
    void Signal(int signal) const { ::kill(m_pid, signal); }
    /// The exit status as waitpid gives it.
    int Wait()
    {
        // Blocks until the game has ended, with no time limit of its own. The result is the raw
        // status, to be read with WIFEXITED and WEXITSTATUS.
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_done = true;
        return status;
    }

private:
    pid_t m_pid = -1;
    bool m_done = false;
};

/// Polls until `done` holds; false after LIMIT_SECONDS.
bool Eventually(const std::function<bool()>& done)
{
    // The steady clock is used so that a change of the system time cannot shorten or stretch the
    // wait.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(LIMIT_SECONDS);
    while (std::chrono::steady_clock::now() < deadline)
    {
        // The condition is tested before the first sleep, so one that already holds costs no
        // delay.
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Reads the file afresh on each call, so a polling test sees the lines the running game has added
// since.
size_t Count(const std::string& file, const std::string& event)
{
    return EventLines(TempDir::Read(file), event).size();
}

} // namespace

TEST(SessionCli, AGameSceneThatCannotLoadEndsAHeadlessRunWithAnErrorInsteadOfWaitingForever)
{
    const struct
    {
        const char* name;
        const char* text; ///< nullptr: the file is missing
    } cases[] = {
        {"not JSON", "{ \"objects\": [ {"},
        {"missing", nullptr},
        {"a top-level array", "[ { \"name\": \"GameManager\" } ]"},
        {"objects that are not an array", "{ \"objects\": { \"name\": \"GameManager\" } }"},
        {"an empty file", ""},
    };
    // Each broken file is tried twice: with the start scene left at its default, where the game
    // scene is reached from the logo, and with the game scene asked for directly.
    for (const auto& c : cases)
        for (const char* start : {"", "--scene Game"})
        {
            SCOPED_TRACE(std::string(c.name) + (*start ? " with " : " from the logo") + start);
            TempDir dir("pellora-scene-fails");
            // The run gets a copy of the assets, so that breaking the scene does not touch the
            // folder other tests use.
            fs::copy(PELLORA_ASSET_DIR, dir.File("assets"), fs::copy_options::recursive);
            // The file is removed in each case, and only the cases with a text write a new one, so
            // nullptr leaves it missing.
            fs::remove(dir.File("assets/Scenes/Game.json"));
            if (c.text)
                TempDir::Write(dir.File("assets/Scenes/Game.json"), c.text);
            auto r =
                RunPellora(std::string("--headless --games 1 ") + start + " --data-dir " + dir.File("data"),
                           Within(LIMIT_SECONDS, "PELLORA_ASSETS=" + dir.File("assets")));
            EXPECT_NE(r.exitCode, 0) << r.output;
            // Exit codes from 100 up are taken to mean the time limit. Without this check a run
            // that hung and was stopped would pass as one that ended with an error.
            EXPECT_LT(r.exitCode, 100) << "stopped by the time limit: " << r.output;
            EXPECT_NE(r.output.find("Game"), std::string::npos) << "the line names the scene: " << r.output;
            EXPECT_EQ(EventLines(r.output, "field_ready").size(), 0u);
        }
}

TEST(SessionCli, ARunThatCannotStartSaysWhyInOneLineAndExitsNonZero)
{
    TempDir dir("pellora-refused");
    TempDir::Write(dir.File("a-file"), "not a folder");
    // Makes a folder with the name of the save file, for the last case below.
    fs::create_directories(dir.File("folder-save/where.bytes"));
    const std::string data = " --data-dir " + dir.File("data");
    // Two kinds of failure are told apart by the exit code: 2 when the options themselves are
    // wrong or do not fit together, 1 when the options are sound but a folder, a file or the key
    // cannot be used.
    const struct
    {
        const char* name;
        std::string arguments;
        std::string environment;
        int exitCode;
        std::string says;
    } cases[] = {
        {"an empty data folder", "--headless --frames 2 --data-dir ''", "", 2, "--data-dir needs a value"},
        {"an empty scene", "--headless --frames 2 --scene ''" + data, "", 2, "--scene needs a value"},
        {"a screenshot without frames", "--screenshot " + dir.File("s.png") + data, "", 2,
         "--screenshot needs --frames"},
        {"a headless screenshot", "--headless --frames 2 --screenshot " + dir.File("s.png") + data, "", 2,
         "leave out --headless"},
        {"an unknown scene", "--headless --frames 2 --scene Nowhere" + data, "", 2,
         "the scenes are Boot, Game"},
        {"a data folder that is a file", "--headless --frames 2 --data-dir " + dir.File("a-file"), "", 1,
         "cannot use the data folder " + dir.File("a-file")},
        {"a data folder inside a file", "--headless --frames 2 --data-dir " + dir.File("a-file/data"), "", 1,
         "cannot use the data folder " + dir.File("a-file/data")},
        {"an event log that cannot be written",
         "--headless --frames 2 --events " + dir.File("none/e.jsonl") + data, "", 1,
         "cannot write the event log there"},
        {"a save key of the wrong length", "--headless --frames 2" + data, "PELLORA_SAVE_KEY=short", 1,
         "start-up stopped"},
        {"a save file that is a folder", "--headless --frames 2 --data-dir " + dir.File("folder-save"), "", 1,
         dir.File("folder-save/where.bytes") + " is a folder"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto r = RunPellora(c.arguments, Within(LIMIT_SECONDS, c.environment));
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find(" failed: "), std::string::npos)
            << "no internal errors after it: " << r.output;
        // The refusal must come before the game announces where its events go, as that line would
        // suggest a session had begun.
        EXPECT_EQ(r.output.find("events go to stdout"), std::string::npos) << r.output;
        EXPECT_EQ(EventLines(r.output, "field_ready").size(), 0u) << "nothing was played";
    }
    // The refused runs must leave nothing behind: no screenshot was written, and the file offered
    // as a data folder still has its text.
    EXPECT_FALSE(fs::exists(dir.File("s.png")));
    EXPECT_EQ(TempDir::Read(dir.File("a-file")), "not a folder");
}

TEST(SessionCli, SceneNamesAreFoundWhateverTheirCaseAndHelpSaysHowToPlay)
{
    TempDir dir("pellora-scene-case");
    auto r =
        RunPellora("--headless --scene gAME --games 1 --data-dir " + dir.File("data"), Within(LIMIT_SECONDS));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // One finished round shows that the odd spelling led to the game scene itself and not to some
    // default.
    EXPECT_EQ(EventLines(r.output, "game_finished").size(), 1u) << r.output;

    auto help = RunPellora("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* fragment :
         {"mouse", "touch screen", "arrow keys", "W A S D", "Boot, Game, GameBlade", "where.bytes",
          "--new-game", "0 (the default) plays on until stopped", "a second one started on it refuses"})
        EXPECT_NE(help.output.find(fragment), std::string::npos) << fragment;
}

TEST(SessionCli, TheSummaryAloneIsOnStdoutAndTheEventsGoWhereTheyAreSent)
{
    TempDir dir("pellora-summary-only");
    // All three runs share this folder and so continue from each other. The one that expects level
    // 2 in its second round has to come first; on a later run the same round would show a higher
    // level.
    const std::string args =
        "--headless --scene Game --games 2 --seed 3 --summary --data-dir " + dir.File("data");
    auto stdoutOnly = RunPellora(args, RunOptions{"", LIMIT_SECONDS, true});
    ASSERT_EQ(stdoutOnly.exitCode, 0);
    EXPECT_NE(stdoutOnly.output.find("Round 2: level 2"), std::string::npos) << stdoutOnly.output;
    // An event line holds a brace and the summary does not, so a single brace on stdout would
    // betray an event.
    EXPECT_EQ(stdoutOnly.output.find('{'), std::string::npos) << stdoutOnly.output;

    auto all = RunPellora(args + " --events " + dir.File("events.jsonl"), Within(LIMIT_SECONDS));
    ASSERT_EQ(all.exitCode, 0) << all.output;
    EXPECT_EQ(all.output.find("{\"event\""), std::string::npos) << all.output;
    EXPECT_EQ(all.output.find("store review"), std::string::npos) << "a debug line headless: " << all.output;
    EXPECT_EQ(Count(dir.File("events.jsonl"), "game_finished"), 2u);

    auto verbose = RunPellora(args + " --verbose", Within(LIMIT_SECONDS));
    // Shows that the debug line does exist under --verbose, which gives its absence in the run
    // before a meaning.
    EXPECT_NE(verbose.output.find("[debug] store review (desktop)"), std::string::npos) << verbose.output;
}

TEST(SessionCli, EachQuitSignalEndsTheSessionInOrderWithEveryFinishedRoundSaved)
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
    {
        SCOPED_TRACE(strsignal(signal));
        TempDir dir("pellora-signal");
        const std::string events = dir.File("events.jsonl");
        // Declared after the folder and therefore destroyed before it, so the game is gone by the
        // time its files are removed.
        BackgroundGame game(dir.File("data"), events);
        // Waiting for two finished rounds makes sure there is progress to lose when the signal
        // arrives.
        ASSERT_TRUE(Eventually([&] { return Count(events, "game_finished") >= 2; }));
        game.Signal(signal);
        int status = game.Wait();
        // An exit of its own, rather than death by the signal, shows that the game caught the
        // signal and closed the session.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, status " << status;
        EXPECT_EQ(WEXITSTATUS(status), 0);
        // The rounds are counted after the exit, because more may finish between the poll and the
        // signal. If 3 were logged in the end, the save that started from level 0 must say 3.
        EXPECT_EQ(SavedLevel(dir.File("data/where.bytes")), static_cast<int>(Count(events, "game_finished")));
    }
}

TEST(SessionCli, ASecondGameOnTheSameDataFolderIsRefusedAndTheFirstKeepsItsProgress)
{
    TempDir dir("pellora-two-games");
    const std::string data = dir.File("data");
    const std::string events = dir.File("events.jsonl");
    {
        BackgroundGame first(data, events);
        ASSERT_TRUE(Eventually([&] { return Count(events, "game_finished") >= 1; }));
        // Runs while the first game still holds the folder; the finished round awaited above
        // proves that it is up.
        auto second =
            RunPellora("--headless --scene Game --games 1 --data-dir " + data, Within(LIMIT_SECONDS));
        EXPECT_EQ(second.exitCode, 1) << second.output;
        EXPECT_NE(second.output.find("in use by another game (process " + std::to_string(first.Pid()) + ")"),
                  std::string::npos)
            << second.output;
        first.Signal(SIGTERM);
        // The wait comes before the log and the save are read, since both can change until the
        // process has ended.
        ASSERT_TRUE(WIFEXITED(first.Wait()));
    }
    const int level = static_cast<int>(Count(events, "game_finished"));
    EXPECT_EQ(SavedLevel(data + "/where.bytes"), level);

    auto after = RunPellora("--headless --scene Game --games 1 --data-dir " + data, Within(LIMIT_SECONDS));
    EXPECT_EQ(after.exitCode, 0) << "the folder is free once the first game has ended: " << after.output;
    // One more round raises the level by one: if the first game ended at 4, this must give 5,
    // which also shows that the refused game changed nothing.
    EXPECT_EQ(SavedLevel(data + "/where.bytes"), level + 1);
}

TEST(SessionCli, ANewGameStartsFromLevelZeroAndKeepsTheOldProgressAside)
{
    TempDir dir("pellora-new-game");
    const std::string data = dir.File("data");
    const std::string args = "--headless --scene Game --seed 2 --data-dir " + data;
    // Two rounds leave a save at level 2, the progress that --new-game must set aside.
    ASSERT_EQ(RunPellora(args + " --games 2", Within(LIMIT_SECONDS)).exitCode, 0);
    auto r = RunPellora(args + " --games 1 --new-game", Within(LIMIT_SECONDS));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::vector<std::string> ready = EventLines(r.output, "field_ready");
    ASSERT_EQ(ready.size(), 1u) << r.output;
    EXPECT_NE(ready[0].find("\"level\":0,"), std::string::npos) << ready[0];
    // One round from level 0 gives 1; had the old save been used, it would be 3.
    EXPECT_EQ(SavedLevel(data + "/where.bytes"), 1);
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().filename().string().ends_with(".old"))
            aside.push_back(entry.path());
    // Exactly one file is expected, as the only earlier save is the one from the first run.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(SavedLevel(aside[0].string()), 2) << "the old progress, whole";
    EXPECT_NE(r.output.find("kept as " + aside[0].string()), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("progress is kept in " + data + "/where.bytes"), std::string::npos) << r.output;
}

TEST(SessionCli, TheLargestSavedLevelStaysTheLargestInsteadOfTurningNegative)
{
    TempDir dir("pellora-level-max");
    // The save is made in the test's own process through the game's store, since playing up to
    // this level is out of reach. The path is set before the engine and the store exist, so that
    // they write to the folder the binary is given later.
    Platform::Application::SetPersistentDataPath(dir.File("data"));
    {
        // The engine lives in a block of its own, so it is gone before the game starts on the same
        // folder.
        Platform::Engine engine;
        MirvoLib::LocalSaveData::Create().SetInt("level", INT_MAX);
    } // the store saves as it goes
    auto r =
        RunPellora("--headless --scene Game --games 2 --data-dir " + dir.File("data"), Within(LIMIT_SECONDS));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Both rounds must report 2147483647. The usual step to the next level after the first round
    // would pass the range of int, so the level has to stay where it is.
    for (const std::string& line : EventLines(r.output, "game_finished"))
        EXPECT_NE(line.find("\"level\":2147483647,"), std::string::npos) << line;
    EXPECT_EQ(SavedLevel(dir.File("data/where.bytes")), INT_MAX);
}
