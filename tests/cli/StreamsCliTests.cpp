// The disk and the standard streams around a session: closed streams at start,
// a full disk, a file size limit and a reader that goes away are failed writes
// that the game reports, and the progress of the rounds played is saved.
#include "tests/support/CliRecords.h"
#include "tests/support/RunBinary.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

using CliTests::SavedLevel;
using TestSupport::TempDir;

namespace
{

using Shell = TestSupport::RunResult;

/// Runs `command` with sh, within 60 s; what it writes to its stdout is captured.
Shell RunShell(const std::string& command)
{
    return TestSupport::RunCommand("timeout -s KILL 60 sh -c '" + command + "'");
}

int CountOf(const std::string& text, const std::string& fragment)
{
    int n = 0;
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
        ++n;
    return n;
}

const std::string GAME = std::string(PELLORA_BINARY) + " --headless --scene Game --seed 4";

} // namespace

TEST(StreamsCli, AClosedStreamAtStartNeverLendsItsNumberToAFileOfTheDataFolder)
{
    for (const char* closed : {"stdout", "stderr"})
    {
        SCOPED_TRACE(closed);
        TempDir dir("pellora-closed");
        const std::string data = dir.File("data");
        const std::string run = GAME + " --games 1 --data-dir " + data;
        Shell r = std::string(closed) == "stdout"
                      ? RunShell(run + " 2>&1 >&-")
                      : RunShell(run + " --events " + dir.File("e.jsonl") + " 2>&-");
        const std::string lock = TempDir::Read(data + "/pellora.lock");
        EXPECT_TRUE(std::regex_match(lock, std::regex("[0-9]+\n")))
            << "the lock file holds its pid alone: " << lock;
        if (std::string(closed) == "stdout")
        {
            // The event log had nowhere to go: that is said once, and the run fails.
            EXPECT_EQ(r.exitCode, 1) << r.output;
            EXPECT_EQ(CountOf(r.output, "the event log could not be written to standard output"), 1)
                << r.output;
        }
        else
        {
            EXPECT_EQ(r.exitCode, 0) << r.output;
            EXPECT_EQ(SavedLevel(data + "/where.bytes"), 1);
        }
    }
}

TEST(StreamsCli, AFullDiskOrASizeLimitIsAFailedWriteSaidOnceAndTheRoundsPlayedAreSaved)
{
    TempDir dir("pellora-full");
    {
        Shell r = RunShell(GAME + " --games 2 --events /dev/full --data-dir " + dir.File("full") + " 2>&1");
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_EQ(CountOf(r.output, "the event log could not be written to /dev/full"), 1) << r.output;
        EXPECT_NE(r.output.find("No space left on device"), std::string::npos) << r.output;
        EXPECT_EQ(CountOf(r.output, "[error]"), 1) << "one line says it: " << r.output;
    }
    {
        // A 2 KB limit: the event log of several rounds grows past it.
        const std::string data = dir.File("limit");
        Shell r = RunShell("ulimit -f 4; " + GAME + " --games 6 --events " + dir.File("e.jsonl") +
                           " --data-dir " + data + " 2>&1; echo exit $?");
        EXPECT_NE(r.output.find("exit 1"), std::string::npos) << "not killed by SIGXFSZ: " << r.output;
        EXPECT_NE(r.output.find("File too large"), std::string::npos) << r.output;
        EXPECT_EQ(CountOf(r.output, "the event log could not be written"), 1) << r.output;
        EXPECT_GE(SavedLevel(data + "/where.bytes"), 1) << "the rounds finished before the limit are saved";
    }
}

TEST(StreamsCli, AReaderThatGoesAwayEndsTheSessionInOrderWithTheRoundItReadSaved)
{
    TempDir dir("pellora-pipe");
    const std::string data = dir.File("data");
    Shell r = RunShell("(" + GAME + " --games 4 --summary --data-dir " + data + " 2>/dev/null; echo $? > " +
                       dir.File("status") + ") | head -1");
    EXPECT_NE(r.output.find("Round 1:"), std::string::npos) << r.output;
    EXPECT_EQ(TempDir::Read(dir.File("status")), "0\n") << "not killed by SIGPIPE";
    EXPECT_GE(SavedLevel(data + "/where.bytes"), 1) << "the round that was reported is saved";
}
