/*
 * Checks how the review component turns the store service's answers into its end and error flags,
 * driven frame by frame on a test engine with a scripted desktop service. A test sets the
 * service's delays and error codes, adds the component, runs game time, then compares the flags
 * with the events the service logged. The script and the log are static state shared between
 * tests, so the fixture clears the log before each test and drops the script after it.
 */
#include "game/GameComponents.h"
#include "game/round/ReviewManager.h"
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/objects/GameObject.h"
#include "platform/services/StoreReviewService.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

using namespace Platform;
using Pellora::ReviewManager;
using K = StoreReviewEvent::Kind;

namespace
{
class ReviewFlow : public ::testing::Test
{
protected:
    void SetUp() override { StoreReviewService::ClearEvents(); }
    void TearDown() override { StoreReviewService::SetDesktopBehaviourOverride(std::nullopt); }

    ReviewManager& Prompt(DesktopReviewBehaviour behaviour)
    {
        // Set before the component exists, so that its single request already meets the scripted
        // answer.
        StoreReviewService::SetDesktopBehaviourOverride(behaviour);
        return GameObject::Create("Review").AddComponent<ReviewManager>();
    }
    // Frames of 1/60 s until `seconds` of game time have passed since the first frame.
    void RunFor(float seconds) { engine.Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    TestSupport::TestEngine engine;
};
} // namespace

TEST_F(ReviewFlow, AnAnswerAfterTwoAndAHalfSecondsComesTooLateAndIsNeverLaunched)
{
    // The values are request delay, request error, launch delay and launch error. The checks at
    // 1.9 s and 2.1 s bracket the moment the component gives up, before the answer due at 2.5 s.
    ReviewManager& review = Prompt({2.5f, 0, 0.2f, 0});
    RunFor(1.9f);
    EXPECT_FALSE(review.IsEnd());
    EXPECT_FALSE(review.HasError());
    RunFor(0.2f);
    EXPECT_TRUE(review.IsEnd());
    EXPECT_TRUE(review.HasError());
    RunFor(2.0f);
    EXPECT_EQ(StoreReviewService::CountEvents(K::RequestAnswered), 1) << "the service did answer, late";
    EXPECT_EQ(StoreReviewService::CountEvents(K::FlowLaunched), 0);
    EXPECT_TRUE(review.HasError());
}

TEST_F(ReviewFlow, EndsAsTheRequestAndTheLaunchAnswer)
{
    struct Case
    {
        const char* name;
        DesktopReviewBehaviour service;
        bool launched;
        bool hasError;
    };
    const Case cases[] = {
        {"both succeed", {0.5f, 0, 1.0f, 0}, true, false},
        {"the launch fails", {0.5f, 0, 1.0f, ReviewErrorCode::INTERNAL_ERROR}, true, true},
        {"the request fails", {0.5f, ReviewErrorCode::STORE_NOT_FOUND, 1.0f, 0}, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StoreReviewService::ClearEvents();
        ReviewManager& review = Prompt(c.service);
        RunFor(1.0f); // request answered at 0.5 s; a launch would still be open
        // A launch begun at 0.5 s takes until about 1.5 s, so only the failed request has ended by
        // now.
        EXPECT_EQ(review.IsEnd(), !c.launched);
        RunFor(1.0f);
        EXPECT_TRUE(review.IsEnd());
        EXPECT_EQ(review.HasError(), c.hasError);
        EXPECT_EQ(StoreReviewService::CountEvents(K::FlowLaunched), c.launched ? 1 : 0);
        EXPECT_EQ(StoreReviewService::CountEvents(K::FlowRequested), 1) << "one request per component";
        Destroy(review.GetGameObject());
        engine.Frame();
    }
}

TEST_F(ReviewFlow, IsRegisteredForSceneData)
{
    Pellora::RegisterGameComponents();
    const TypeInfo* info = ComponentRegistry::Instance().Find("Pellora.ReviewManager");
    ASSERT_NE(info, nullptr);
    // The cast gives null if the name were registered with a factory for another type.
    EXPECT_NE(dynamic_cast<ReviewManager*>(info->factory().get()), nullptr);
}

TEST_F(ReviewFlow, AsksOnlyOnceItsObjectBecomesActive)
{
    StoreReviewService::SetDesktopBehaviourOverride(DesktopReviewBehaviour{0.1f, 0, 0.1f, 0});
    GameObject& panel = GameObject::Create("RankingPanel");
    panel.SetActive(false);
    GameObject& prompt = GameObject::Create("ReviewPrompt");
    // Parented before the component is added, so the component starts out under an inactive panel
    // although its own object was never switched off.
    prompt.GetTransform().SetParent(&panel.GetTransform());
    ReviewManager& review = prompt.AddComponent<ReviewManager>();
    RunFor(3.0f);
    EXPECT_EQ(StoreReviewService::CountEvents(K::FlowRequested), 0);
    panel.SetActive(true);
    engine.Frame();
    EXPECT_EQ(StoreReviewService::CountEvents(K::FlowRequested), 1);
    RunFor(0.5f);
    EXPECT_TRUE(review.IsEnd());
    EXPECT_FALSE(review.HasError());
}
