// What a long session must not accumulate.
#include "platform/core/runtime/EventLog.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using Platform::EventLog;

TEST(LongSession, TheEventLogKeepsOnlyItsRecentLinesInMemoryButWritesThemAll)
{
    TestSupport::TempDir dir("pellora-events");
    ASSERT_TRUE(EventLog::Open(dir.File("events.jsonl")));
    EventLog::ClearLines();
    // Ten times the bound plus 3 means old lines have to be dropped along the way, and the total
    // is no round multiple of the bound.
    const size_t written = 10 * EventLog::KEPT_LINES + 3;
    for (size_t i = 0; i < written; ++i)
        EventLog::WriteLine("{\"event\":\"tick\",\"n\":" + std::to_string(i) + "}");
    EventLog::Close();

    const auto& lines = EventLog::Lines();
    EXPECT_GE(lines.size(), EventLog::KEPT_LINES);
    // The list may run past the bound but must stay below twice it.
    EXPECT_LT(lines.size(), 2 * EventLog::KEPT_LINES);
    EXPECT_EQ(lines.back(), "{\"event\":\"tick\",\"n\":" + std::to_string(written - 1) + "}");
    // With a bound of 100, 1003 lines are written, and if 103 are kept the front one must be n =
    // 900.
    EXPECT_EQ(lines.front(), "{\"event\":\"tick\",\"n\":" + std::to_string(written - lines.size()) + "}")
        << "the lines kept are the last ones, in order";
    std::string file = TestSupport::TempDir::Read(dir.File("events.jsonl"));
    EXPECT_EQ(static_cast<size_t>(std::count(file.begin(), file.end(), '\n')), written);
    EventLog::ClearLines();
}
