// The debug log: the caller's place in the detailed line, and nothing at all
// (not even the arguments) without the debug symbol.
#include "app/GameDebug.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

using namespace BaseSystem;
using Platform::LogCapture;
using Platform::LogLevel;

// The first call passes the place explicitly, which fixes the whole line; the second leaves it
// out, so the place must come from the call itself.
TEST(DebugLog, DetailsLogWritesTheCallersFileMethodAndLine)
{
    LogCapture log;
    GameDebugLogger::DetailsLog("x", "/src/game/Thing.cpp", "Update", 42);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "/src/game/Thing.cpp\nMethod:Update|Line:42|Message:x");
    log.Clear();
    // Holds the line number of the call below, so the two statements must stay next to each other.
    int line = __LINE__ + 1;
    GameDebugLogger::DetailsLog("here");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("GameDebugTests.cpp\nMethod:"), std::string::npos);
    EXPECT_NE(log.Lines()[0].text.find("|Line:" + std::to_string(line) + "|Message:here"), std::string::npos);
}

TEST(DebugLog, WithoutTheDebugSymbolArgumentsAreNotEvaluated)
{
    // The counter shows whether the argument expression ran at all; its value 1 is the text
    // expected in the log when GAME_DEBUG is defined.
    int evaluated = 0;
    auto sideEffect = [&]
    {
        ++evaluated;
        return 1;
    };
    LogCapture log;
    GameDebug::Log(sideEffect());
#ifdef GAME_DEBUG
    EXPECT_EQ(evaluated, 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "1"), 1);
#else
    EXPECT_EQ(evaluated, 0);
    EXPECT_TRUE(log.Lines().empty());
#endif
}
