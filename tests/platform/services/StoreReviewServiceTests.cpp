#include "platform/core/runtime/Log.h"
#include "platform/services/StoreReviewService.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Platform;

namespace
{
// Events, the override and the environment outlive a single test, so SetUp clears them all before
// each one and TearDown removes the override and variables again.
class StoreReviewServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StoreReviewService::ClearEvents();
        // Without an override the behaviour is read from the settings.
        StoreReviewService::SetDesktopBehaviourOverride(std::nullopt);
        for (const char* env : ENVS)
            unsetenv(env);
        // Keep a developer's own settings file out of the answers.
        setenv("PELLORA_SETTINGS", "/nonexistent/settings.json", 1);
    }
    void TearDown() override
    {
        for (const char* env : ENVS)
            unsetenv(env);
        unsetenv("PELLORA_SETTINGS");
        StoreReviewService::SetDesktopBehaviourOverride(std::nullopt);
    }
    static constexpr const char* ENVS[] = {
        DesktopReviewBehaviour::REQUEST_DELAY_ENV, DesktopReviewBehaviour::REQUEST_ERROR_ENV,
        DesktopReviewBehaviour::LAUNCH_DELAY_ENV, DesktopReviewBehaviour::LAUNCH_ERROR_ENV};
    TestSupport::TestEngine engine;
};
} // namespace

TEST_F(StoreReviewServiceTest, DesktopBehaviourComesFromTheSettingsAndBadValuesKeepTheirDefaults)
{
    setenv(DesktopReviewBehaviour::REQUEST_DELAY_ENV, "2.5", 1);
    setenv(DesktopReviewBehaviour::REQUEST_ERROR_ENV, "-1", 1);
    setenv(DesktopReviewBehaviour::LAUNCH_DELAY_ENV, "soon", 1);
    // Has to be refused as a whole: reading the leading -100 and ignoring the x would hide a
    // typing mistake.
    setenv(DesktopReviewBehaviour::LAUNCH_ERROR_ENV, "-100x", 1);
    LogCapture log;
    DesktopReviewBehaviour b = StoreReviewService::DesktopBehaviour();
    EXPECT_FLOAT_EQ(b.requestDelay, 2.5f);
    // Negative values are valid for error codes, while a negative delay is refused further down.
    EXPECT_EQ(b.requestError, -1);
    EXPECT_FLOAT_EQ(b.launchDelay, DesktopReviewBehaviour{}.launchDelay);
    EXPECT_EQ(b.launchError, 0);
    // The warning is looked up by the setting's name, not by the variable's.
    EXPECT_EQ(log.Count(LogLevel::Warning, DesktopReviewBehaviour::LAUNCH_DELAY_SETTING), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, DesktopReviewBehaviour::LAUNCH_ERROR_SETTING), 1);

    setenv(DesktopReviewBehaviour::REQUEST_DELAY_ENV, "-3", 1);
    EXPECT_FLOAT_EQ(StoreReviewService::DesktopBehaviour().requestDelay,
                    DesktopReviewBehaviour{}.requestDelay)
        << "a negative delay is refused";
}

TEST_F(StoreReviewServiceTest, ARequestIsAnsweredInTheFirstFrameAfterItsDelayWithInfoOnlyOnSuccess)
{
    struct Case
    {
        int error;
        bool hasInfo;
    };
    for (Case c : {Case{0, true}, Case{ReviewErrorCode::STORE_NOT_FOUND, false}})
    {
        // The fields in order are request delay, request error, launch delay and launch error.
        StoreReviewService::SetDesktopBehaviourOverride(DesktopReviewBehaviour{0.5f, c.error, 0.5f, 0});
        auto client = StoreReviewClient::Create();
        auto request = client->RequestReviewFlow();
        // At 60 frames a second the half second ends at frame 30. Checking after 29 and 31 frames
        // leaves that exact frame out, so rounding of the summed time cannot decide the result.
        engine.Frames(29); // 0.483 s
        EXPECT_FALSE(request->IsDone());
        engine.Frames(2); // 0.517 s
        ASSERT_TRUE(request->IsDone());
        EXPECT_EQ(request->ErrorCode(), c.error);
        EXPECT_EQ(request->GetResult() != nullptr, c.hasInfo);
    }
}

TEST_F(StoreReviewServiceTest, ALaunchWithoutInfoFailsAtOnceAndEveryStepIsRecorded)
{
    StoreReviewService::SetDesktopBehaviourOverride(DesktopReviewBehaviour{0.0f, 0, 0.0f, -7});
    auto client = StoreReviewClient::Create();
    // No frame runs before the check, so the refusal must be complete when the call returns.
    auto bad = client->LaunchReviewFlow(nullptr);
    EXPECT_TRUE(bad->IsDone());
    EXPECT_EQ(bad->ErrorCode(), ReviewErrorCode::INVALID_REQUEST);

    auto request = client->RequestReviewFlow();
    engine.Frame();
    ASSERT_TRUE(request->IsDone());
    auto launch = client->LaunchReviewFlow(request->GetResult());
    EXPECT_FALSE(launch->IsDone()) << "the store answers asynchronously, even without a delay";
    engine.Frame();
    ASSERT_TRUE(launch->IsDone());
    EXPECT_EQ(launch->ErrorCode(), -7);

    using K = StoreReviewEvent::Kind;
    std::vector<K> kinds;
    for (const StoreReviewEvent& e : StoreReviewService::Events())
        kinds.push_back(e.kind);
    // The refused launch comes first and is recorded as a launch with an answer, just like the
    // real one at the end.
    EXPECT_EQ(kinds, (std::vector<K>{K::ClientCreated, K::FlowLaunched, K::LaunchAnswered, K::FlowRequested,
                                     K::RequestAnswered, K::FlowLaunched, K::LaunchAnswered}));
    EXPECT_EQ(StoreReviewService::Events().back().errorCode, -7);
}

TEST_F(StoreReviewServiceTest, TheServiceAnswersEvenWhenNobodyWaitsAnyMore)
{
    // A delay of 0.1 s is six frames: after five nothing may be recorded, after ten the answer
    // must be there.
    StoreReviewService::SetDesktopBehaviourOverride(DesktopReviewBehaviour{0.1f, -3, 0.1f, 0});
    {
        // Client and request are both gone at the end of this block, so the pending answer cannot
        // depend on the caller keeping either.
        auto client = StoreReviewClient::Create();
        (void)client->RequestReviewFlow();
    }
    engine.Frames(5);
    EXPECT_EQ(StoreReviewService::CountEvents(StoreReviewEvent::Kind::RequestAnswered), 0);
    engine.Frames(5);
    ASSERT_EQ(StoreReviewService::CountEvents(StoreReviewEvent::Kind::RequestAnswered), 1);
    EXPECT_EQ(StoreReviewService::Events().back().errorCode, -3);
}
