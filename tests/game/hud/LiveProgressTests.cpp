// The live progress bar: the share of grass cut and the player's live place,
// as calculations and on the HUD of a real round.
#include "game/field/BreakObjectManager.h"
#include "game/hud/LiveProgress.h"
#include "game/hud/ProgressHud.h"
#include "game/round/GameManager.h"
#include "game/round/RankingManager.h"
#include "game/round/RankingOrder.h"
#include "platform/core/objects/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/AppRun.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using namespace Platform;
using Pellora::BreakObjectManager;
using Pellora::GameManager;
using Pellora::LiveProgress;

// Pins CutShare row by row: during a round the share is the tiles gone since the start over the
// count at the start, held at 0 or above, and the `over` flag overrides the counts altogether.
TEST(LiveProgress, TheShareIsNothingBeforeTheStartWhatIsCutDuringTheRoundAndAllAtTheEnd)
{
    // With 500 at the start and 375 standing, (500 - 375) / 500 gives 0.25. At 520 standing the
    // same sum would give -0.04, which must read as 0. The rows with a maxCount of 0 have nothing
    // to divide by, so they must come out as 0, or as 1 once the round is over.
    const struct
    {
        int32_t maxCount, count;
        bool over;
        float share;
    } cases[] = {
        {0, 0, false, 0.0f},                                        // the field is still being built
        {0, 480, false, 0.0f},                                      // built, but the round has not started
        {500, 500, false, 0.0f},                                    // the start
        {500, 375, false, 0.25f}, {500, 9, false, 491.0f / 500.0f}, // the last tiles before the end
        {500, 520, false, 0.0f},                                    // more stand than at the start (regrowth)
        {500, 9, true, 1.0f},                                       // the end: full, though 9 still stand
        {0, 0, true, 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(LiveProgress::CutShare(c.maxCount, c.count, c.over), c.share)
            << c.maxCount << " " << c.count << " " << c.over;
}

// A percentage is cut down to a whole number, not rounded to the nearest: 0.999 reads 99%, so 100%
// is kept for a share of exactly 1.
TEST(LiveProgress, PercentagesRoundDownSoOnlyAFullFieldReadsAHundred)
{
    EXPECT_EQ(LiveProgress::PercentText(0.0f), "0%");
    // As a float, 0.29 is stored slightly below 0.29, so cutting its exact product with 100 would
    // leave 28. This case holds the text to 29 all the same.
    EXPECT_EQ(LiveProgress::PercentText(0.29f), "29%");
    EXPECT_EQ(LiveProgress::PercentText(491.0f / 500.0f), "98%");
    EXPECT_EQ(LiveProgress::PercentText(0.999f), "99%");
    EXPECT_EQ(LiveProgress::PercentText(1.0f), "100%");
}

TEST(LiveProgress, APlaceReadsAsItsNumberAfterAHash)
{
    EXPECT_EQ(LiveProgress::PlaceText(2), "#2");
}

// PlayRound calls the lambda as the round goes on. Each call compares what the HUD shows with
// values worked out afresh from the field and the scores, and the lines after it check the
// finished state once.
TEST(LiveProgressRound, TheHudFollowsTheFieldAndTheScoresEveryFrameAndMatchesTheFinalRanking)
{
    // Declared before the run, so it is destroyed after it and the directory object outlives the
    // application that uses it.
    TestSupport::TempDir dir(TestSupport::ScratchName("pellora-extras-progress"));
    TestSupport::AppRun run(dir);
    ASSERT_TRUE(run.LoadGame());
    GameObject* bar = GameObject::Find("/Canvas/ExtrasHud/ProgressBar");
    ASSERT_NE(bar, nullptr) << "the game's canvas carries the progress bar";
    auto* hud = bar->GetComponent<Pellora::ProgressHud>();
    UI::Text* percent =
        GameObject::Find("/Canvas/ExtrasHud/ProgressBar/PercentBox/Percent")->GetComponent<UI::Text>();
    UI::Text* place = GameObject::Find("/Canvas/ExtrasHud/ProgressBar/Place/Text")->GetComponent<UI::Text>();
    UI::RectTransform* fill =
        GameObject::Find("/Canvas/ExtrasHud/ProgressBar/Track/Fill")->GetComponent<UI::RectTransform>();
    GameManager* game = GameManager::Instance();
    ASSERT_NE(game, nullptr);

    // These live outside the lambda and are captured by reference, so they carry over from one
    // call to the next and can be checked after the round.
    float lastShare = 0.0f;
    int framesPlaying = 0;
    bool sawPartShare = false;
    ASSERT_TRUE(run.PlayRound(
        [&]
        {
            // A failed ASSERT in here leaves only this call of the lambda, not the test; the
            // failure is still recorded.
            BreakObjectManager* field = BreakObjectManager::Instance();
            ASSERT_NE(field, nullptr);
            // Neither playing nor ended means the round has yet to start.
            if (!game->IsGamePlay() && !game->IsGameEnd())
            {
                EXPECT_EQ(hud->ShownShare(), 0.0f) << "nothing is cut before the round starts";
                return;
            }
            // The end is not checked here, because the HUD may not have had its own frame since
            // the round ended. One more frame is run below for that.
            if (game->IsGameEnd())
                return;
            ++framesPlaying;
            // Tiles break and score in the physics steps, before the HUD's frame step.
            const float share = hud->ShownShare();
            // `over` is false because only frames in play reach this line, so the share comes from
            // the two counts alone.
            EXPECT_FLOAT_EQ(share, LiveProgress::CutShare(field->MaxCount(), field->Count(), false));
            EXPECT_GE(share, lastShare) << "grass does not grow back on this field";
            EXPECT_LT(share, 1.0f);
            lastShare = share;
            // A bar that jumped from empty to full would still never fall back, so at least one
            // frame has to show a share between 0.2 and 0.8.
            sawPartShare = sawPartShare || (share > 0.2f && share < 0.8f);
            EXPECT_EQ(percent->GetText(), LiveProgress::PercentText(share));
            // The fill's right anchor carries the share itself: a quarter cut puts it at 0.25.
            EXPECT_FLOAT_EQ(fill->AnchorMax().x, share);
            std::array<int32_t, 4> totals{};
            for (int n = 0; n < 4; ++n)
                totals[static_cast<size_t>(n)] = game->GetScore(n);
            // Index 0 is the player, so the place is worked out from the same four totals that the
            // HUD should be following.
            const int expected = Pellora::RankingOrder::PlaceOf(0, totals);
            EXPECT_EQ(place->GetText(), LiveProgress::PlaceText(expected));
        }));
    // The checks in the lambda prove nothing if it returns early each time, so a minimum number of
    // frames in play is required.
    EXPECT_GT(framesPlaying, 600);
    EXPECT_TRUE(sawPartShare);

    // The frame after the end: a full bar, and the place the ranking gave the player.
    run.engine.Frame();
    EXPECT_EQ(hud->ShownShare(), 1.0f);
    EXPECT_EQ(percent->GetText(), "100%");
    const auto& ranking = Pellora::RankingManager::Instance()->NowGameRanking();
    ASSERT_EQ(ranking.size(), 4u);
    // The ranking is in order of place, so index 0 is place 1. If id 0 were not in the list this
    // would stay 0, a place that none of the four can hold.
    int finalPlace = 0;
    for (size_t i = 0; i < ranking.size(); ++i)
        if (ranking[i].id == 0)
            finalPlace = static_cast<int>(i) + 1;
    EXPECT_EQ(place->GetText(), LiveProgress::PlaceText(finalPlace));
}
