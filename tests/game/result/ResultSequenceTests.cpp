// The ranking panel of the shipped game as a round ends: the "FINISH!" beat,
// the result at once after it, bars that slide in with scores counting up, the
// player's grass and gems, why a round was lost, NEXT last, and the victory
// effect still 4 s after the end.
#include "game/result/UIResultSequence.h"
#include "game/round/RankingManager.h"
#include "game/round/RoundDirector.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/ShippedRound.h"

#include <string>

using namespace Platform;
using Pellora::UIResultSequence;
using ShippedTests::ShippedRound;

namespace
{

const std::string PANEL = "/Canvas/Ranking";

/// A part of the ranking panel, shown or not (GameObject::Find sees only active objects).
GameObject& Part(const std::string& path)
{
    Transform* part = GameObject::Find(PANEL.c_str())->GetTransform().Find(path);
    EXPECT_NE(part, nullptr) << path;
    return part->GetGameObject();
}

const std::string& TextOf(const std::string& path)
{
    return Part(path).GetComponent<UI::Text>()->GetText();
}

float BarAlpha(int k)
{
    return Part("Bar" + std::to_string(k)).GetComponent<UI::CanvasGroup>()->Alpha();
}

class ResultSequence : public ::testing::Test
{
protected:
    /// A round of the shipped game brought to its end with the given points
    /// (grass, gems by mower number; gems[n] of them counted as taken gems).
    UIResultSequence& FinishWith(const int grass[4], const int gemPoints[4], const int gems[4])
    {
        EXPECT_TRUE(round.Load("Game", 0));
        ShippedRound::Object("RoundDirector").GetComponent<Pellora::RoundDirector>()->SetEnabled(false);
        EXPECT_TRUE(round.RunUntilPlaying());
        Pellora::GameManager* game = ShippedRound::Game();
        const char* names[] = {"Player", "Npc0", "Npc1", "Npc2"};
        for (int n = 0; n < 4; ++n)
        {
            GameObject* mower = &ShippedRound::Object(names[n]);
            // Less what the first frames of play cut: the points given are the totals.
            game->AddScore(mower, grass[n] - game->Score(n).grass, 0);
            game->AddScore(mower, gemPoints[n] - game->Score(n).other, 1);
            for (int g = 0; g < gems[n]; ++g)
                game->CountGem(mower);
        }
        game->GameFinish();
        round.engine.Frame();
        return *GameObject::Find(PANEL.c_str())->GetComponent<UIResultSequence>();
    }
    void Seconds(float seconds)
    {
        round.RunUntil([] { return false; }, seconds);
    }

    ShippedRound round;
};

} // namespace

TEST_F(ResultSequence, AWinIsShownRightAfterTheFinishBeatWhileTheScoresCountUpAndNextComesLast)
{
    const int grass[4] = {120, 90, 60, 30};
    const int gemPoints[4] = {30, 10, 0, 0};
    const int gems[4] = {3, 1, 0, 0};
    UIResultSequence& result = FinishWith(grass, gemPoints, gems);
    auto* next = Part("Reload").GetComponent<UI::CanvasGroup>();
    auto* reload = next->GetGameObject().GetComponent<UI::Button>();

    // The beat: the field, "FINISH!", nothing else yet.
    EXPECT_EQ(TextOf("Headline"), "FINISH!");
    EXPECT_FALSE(result.IsRevealed());
    EXPECT_EQ(BarAlpha(0), 0.0f);
    EXPECT_FALSE(reload->IsInteractable());

    int32_t lastShown = 0;
    bool sawCounting = false;
    while (!result.IsCounted())
    {
        round.engine.Frame();
        const int32_t shown = std::stoi(TextOf("Bar0/Score"));
        EXPECT_GE(shown, lastShown) << "a score counts up, never down";
        sawCounting = sawCounting || (shown > 0 && shown < 150);
        lastShown = shown;
        if (result.Elapsed() >= 0.7f)
        {
            EXPECT_TRUE(result.IsRevealed()) << "the win shows as the beat ends";
            EXPECT_EQ(TextOf("Headline"), "YOU WIN!");
        }
        ASSERT_LT(result.Elapsed(), 5.0f);
    }
    EXPECT_TRUE(sawCounting);
    EXPECT_EQ(TextOf("Bar0/Score"), "150") << "the count ends on the total";
    EXPECT_EQ(TextOf("Bar0/Name"), "YOU");
    EXPECT_EQ(TextOf("Breakdown"), "Grass 120 + Gems 30");
    EXPECT_TRUE(Part("Headline/Burst").ActiveSelf()) << "its confetti";
    EXPECT_FALSE(Part("Win").ActiveSelf()) << "the victory effect waits for 4 s";

    Seconds(1.0f);
    EXPECT_TRUE(reload->IsInteractable());
    EXPECT_GT(next->Alpha(), 0.99f);
    Seconds(2.5f);
    EXPECT_TRUE(Part("Win").ActiveSelf()) << "4 s after the end, as ever";
}

TEST_F(ResultSequence, ALossNamesThePlaceAndWhatTheWinnerDidBetter)
{
    const int grass[4] = {100, 90, 40, 20};
    const int gemPoints[4] = {10, 40, 0, 0};
    const int gems[4] = {1, 4, 0, 0};
    UIResultSequence& result = FinishWith(grass, gemPoints, gems);
    Seconds(2.0f);
    EXPECT_EQ(result.PlayerPlace(), 2);
    EXPECT_EQ(TextOf("Headline"), "2ND PLACE");
    EXPECT_FALSE(Part("Headline/Burst").ActiveSelf());
    // Sky (the first rival) scored 130 against 110: its 40 gem points alone close the gap.
    EXPECT_EQ(TextOf("Why"), "Short by 20: Sky took 4 gems");
    EXPECT_EQ(TextOf("Breakdown"), "Grass 100 + Gems 10");
}
