#include "app/AppEnv.h"
#include "app/GameDebug.h"
#include "app/TimeWrapper.h"
#include "platform/core/time/Time.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

using namespace BaseSystem;
using Platform::LogCapture;
using Platform::LogLevel;

TEST(AppEnv, ConnectTargetSelectsItsNameFromTheTable)
{
    AppEnv::SetLumenoConnectTarget(AppEnv::LumenoConnectTargetType::server_private);
    EXPECT_EQ(AppEnv::lumenoConnectTargetType[static_cast<size_t>(AppEnv::LumenoConnectTarget())],
              "server_private");
    AppEnv::SetLumenoConnectTarget(AppEnv::LumenoConnectTargetType::develop);
    EXPECT_EQ(AppEnv::BaseWidth * AppEnv::BaseHeight, 1184.0f * 792.0f);
    EXPECT_EQ(AppEnv::Build(), AppEnv::BuildType::Develop);
}

TEST(DebugLog, DetailsLogWritesTheCallersFileMethodAndLine)
{
    LogCapture log;
    GameDebugLogger::DetailsLog("x", "/src/game/Thing.cpp", "Update", 42);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "/src/game/Thing.cpp\nMethod:Update|Line:42|Message:x");
    log.Clear();
    int line = __LINE__ + 1;
    GameDebugLogger::DetailsLog("here");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("AppEnvTests.cpp\nMethod:"), std::string::npos);
    EXPECT_NE(log.Lines()[0].text.find("|Line:" + std::to_string(line) + "|Message:here"), std::string::npos);
}

TEST(DebugLog, WithoutTheDebugSymbolArgumentsAreNotEvaluated)
{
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

TEST(TimeWrapper, ForwardsToTheFrameClock)
{
    TestSupport::TestEngine engine;
    engine.Frames(3);
    EXPECT_EQ(TimeWrapper::frameCount(), Platform::Time::FrameCount());
    TimeWrapper::SetTimeScale(0.25f);
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 0.25f);
    EXPECT_FLOAT_EQ(TimeWrapper::fixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(TimeWrapper::maximumDeltaTime(), 1.0f / 3.0f);
}
