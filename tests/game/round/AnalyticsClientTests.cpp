// The analytics sink: every event reaches the event log and the data folder's
// file; a folder that cannot be written is reported once and costs no event.
#include "platform/core/data/JsonWriter.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/EventLog.h"
#include "platform/core/runtime/Log.h"
#include "platform/services/Analytics.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace Platform;
using TestSupport::TempDir;

namespace
{
// The tests build an event again with the same number and compare its text with what was sent, so
// equal `n` must give equal text.
JsonWriter Event(int n)
{
    JsonWriter w;
    w.BeginObject().Field("event", "game_started").Field("count", n).EndObject();
    return w;
}
} // namespace

TEST(Analytics, EachEventGoesToTheEventLogAndIsAppendedAsOneLineToTheDataFolder)
{
    TempDir dir("pellora-analytics");
    // The sink finds its folder through this setting, so it has to be set before the first Send.
    Application::SetPersistentDataPath(dir.Path().string());
    // The event log is shared static state; a line left from earlier would break the exact
    // comparison below.
    EventLog::ClearLines();
    Analytics::Send(Event(1));
    Analytics::Send(Event(2));
    EXPECT_EQ(EventLog::Lines(), (std::vector<std::string>{Event(1).Text(), Event(2).Text()}));
    EXPECT_EQ(TempDir::Read(dir.File("analytics.jsonl")), Event(1).Text() + "\n" + Event(2).Text() + "\n");
}

TEST(Analytics, AFolderThatCannotBeWrittenIsReportedOnceAndTheEventLogStillGetsEveryEvent)
{
    TempDir dir("pellora-analytics-blocked");
    // A plain file stands where the data folder should be, so nothing can be created beneath it,
    // whatever the user's permissions.
    TempDir::Write(dir.File("blocker"), "a file where the folder should be");
    Application::SetPersistentDataPath(dir.File("blocker"));
    EventLog::ClearLines();
    // The capture has to exist before the sends to count their warnings. The echo is off meanwhile
    // to keep the expected warning out of the output.
    LogCapture log;
    Log::SetEchoToStderr(false);
    Analytics::Send(Event(3));
    Analytics::Send(Event(4));
    Log::SetEchoToStderr(true);
    EXPECT_EQ(EventLog::Lines().size(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "analytics: cannot append"), 1);
}

TEST(Analytics, TheFileIsKeptToItsBoundByRenamingItToOneOlderCopy)
{
    TempDir dir("pellora-analytics-rotate");
    Application::SetPersistentDataPath(dir.Path().string());
    const std::string file = dir.File("analytics.jsonl");
    const std::string older = file + std::string(Analytics::OLDER_SUFFIX);
    TempDir::Write(older, "the copy before");
    // ROTATE_BYTES - 10 characters and a newline leave the file 9 bytes short of the bound.
    TempDir::Write(file, std::string(Analytics::ROTATE_BYTES - 10, 'x') + "\n");
    Analytics::Send(Event(1)); // still under the bound before it
    EXPECT_EQ(TempDir::Read(older), "the copy before");
    // The bound is checked before appending. Event(1) took the file past it, so the file now
    // replaces the older copy and Event(2) begins a new one.
    Analytics::Send(Event(2));
    EXPECT_EQ(TempDir::Read(file), Event(2).Text() + "\n") << "a new file after the bound";
    const std::string previous = TempDir::Read(older);
    EXPECT_EQ(previous.size(), Analytics::ROTATE_BYTES - 9 + Event(1).Text().size() + 1);
    EXPECT_TRUE(previous.ends_with(Event(1).Text() + "\n"));
}
