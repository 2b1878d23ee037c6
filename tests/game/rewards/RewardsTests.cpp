// A reason for one more round: a star per won round, the mower colours the
// stars unlock, kept in the save store under keys of their own, worn by the
// player's mower and its labels and bar, and chosen in the settings panel.
#include "app/services/LocalSaveData.h"
#include "game/result/UIResultSequence.h"
#include "game/rewards/ColourPicker.h"
#include "game/rewards/MowerColours.h"
#include "game/rewards/RoundReward.h"
#include "game/round/RankingManager.h"
#include "game/round/RoundDirector.h"
#include "platform/render/components/MeshRenderer.h"
#include "platform/render/components/TextMesh.h"
#include "platform/ui/Text.h"
#include "tests/support/AppRun.h"
#include "tests/support/ShippedRound.h"

#include <gtest/gtest.h>

using namespace Platform;
using MirvoLib::LocalSaveData;
using Pellora::MowerColours;
using ShippedTests::ShippedRound;

namespace
{

// Tests the star rewards from the bare rules up to the shipped scene. MowerColours is reached
// through static calls and its state is shared by the whole process, so the fixture resets it
// around each test. The first two tests drive it directly, the second across two app runs on one
// directory; the others end a real round through FinishRound and then look at the reward, the
// mower, the result line and the colour picker.
class Rewards : public ::testing::Test
{
protected:
    void SetUp() override { MowerColours::ResetForTests(); }
    void TearDown() override { MowerColours::ResetForTests(); }
};

/// Ends the shipped round at level 0 with the player's total `player` against rivals at `rival`.
void FinishRound(ShippedRound& round, int player, int rival)
{
    // The ASSERT macros return from the function without a value, so this helper must be void and
    // takes the round by reference.
    ASSERT_TRUE(round.Load("Game", 0));
    ShippedRound::Object("RoundDirector").GetComponent<Pellora::RoundDirector>()->SetEnabled(false);
    ASSERT_TRUE(round.RunUntilPlaying());
    Pellora::GameManager* game = ShippedRound::Game();
    const char* names[] = {"Player", "Npc0", "Npc1", "Npc2"};
    // AddScore adds to what the mower already has, so the difference is passed: with 3 points from
    // the first frames and a target of 200, it adds 197. This has to come before GameFinish, which
    // ends the round on these totals.
    for (int n = 0; n < 4; ++n)
        game->AddScore(&ShippedRound::Object(names[n]), (n == 0 ? player : rival) - game->GetScore(n), 0);
    game->GameFinish();
    // The condition never holds, so this simply plays 1.5 s on, giving the reward and the result
    // panel frames to act after the end.
    round.RunUntil([] { return false; }, 1.5f);
}

} // namespace

TEST_F(Rewards, StarsUnlockTheColoursInTurnAndOnlyAnUnlockedOneCanBeWorn)
{
    EXPECT_EQ(MowerColours::Stars(), 0);
    EXPECT_TRUE(MowerColours::IsUnlocked(0)) << "the mower's own colour needs no star";
    EXPECT_FALSE(MowerColours::Choose(1)) << "locked";
    EXPECT_EQ(MowerColours::Chosen(), 0);
    // Star by star: which colour each one unlocks (-1 none).
    const int unlocks[] = {-1, 1, -1, 2, -1, -1, 3, -1, -1, 4, -1};
    // Colours 1 to 4 come with stars 2, 4, 7 and 10. The eleventh star shows that the count goes
    // on when nothing is left to unlock, with -1 returned.
    for (int star = 1; star <= 11; ++star)
    {
        EXPECT_EQ(MowerColours::AddStar(), unlocks[star - 1]) << "star " << star;
        EXPECT_EQ(MowerColours::Stars(), star);
    }
    for (int i = 0; i < MowerColours::COUNT; ++i)
        EXPECT_TRUE(MowerColours::IsUnlocked(i));
    // Changes is compared with an earlier reading, not with a fixed number, since only its growth
    // matters.
    const uint32_t before = MowerColours::Changes();
    EXPECT_TRUE(MowerColours::Choose(3));
    EXPECT_EQ(MowerColours::Chosen(), 3);
    EXPECT_GT(MowerColours::Changes(), before) << "what shows the colour hears of it";
    // COUNT is one past the last colour and -1 one before the first; both are refused and leave
    // the choice at 3.
    EXPECT_FALSE(MowerColours::Choose(MowerColours::COUNT));
    EXPECT_FALSE(MowerColours::Choose(-1));
    EXPECT_EQ(MowerColours::Chosen(), 3);
}

TEST_F(Rewards, StarsAndTheColourComeBackAfterARestartUnderKeysOfTheirOwn)
{
    TestSupport::TempDir dir(TestSupport::ScratchName("pellora-rewards"));
    {
        // The inner scope ends the first run before the second opens the same directory.
        TestSupport::AppRun first(dir);
        LocalSaveData::instance()->SetInt("level", 7);
        MowerColours::AddStar();
        MowerColours::AddStar();
        ASSERT_TRUE(MowerColours::Choose(1));
        first.LoseFocus();
    }
    // Clears what is held in memory, so the two stars and the colour checked below can only come
    // from the stored data.
    MowerColours::ResetForTests();
    TestSupport::AppRun second(dir);
    LocalSaveData* store = LocalSaveData::instance();
    EXPECT_EQ(MowerColours::Stars(), 2);
    EXPECT_EQ(MowerColours::Chosen(), 1);
    // The default of -1 tells a missing key from a stored value.
    EXPECT_EQ(store->GetInt(std::string(MowerColours::STARS_KEY), -1), 2);
    EXPECT_EQ(store->GetInt(std::string(MowerColours::CHOSEN_KEY), -1), 1);
    EXPECT_EQ(store->GetInt("level", -1), 7) << "the other keys are left as they were";
    // A choice the stars do not cover (a file from elsewhere) wears the mower's own colour.
    store->SetInt(std::string(MowerColours::CHOSEN_KEY), 4);
    // Colour 4 needs ten stars and only two are stored, so the choice is checked against the stars
    // when it is read, not just in Choose.
    EXPECT_EQ(MowerColours::Chosen(), 0);
    // A negative star count reads as 0.
    store->SetInt(std::string(MowerColours::STARS_KEY), -5);
    EXPECT_EQ(MowerColours::Stars(), 0);
}

TEST_F(Rewards, AWonRoundEarnsAStarAndTheColourItUnlocksIsWornAtOnceAndALostRoundEarnsNone)
{
    ShippedRound round;
    MowerColours::AddStar(); // one star already: this win unlocks the second colour
    FinishRound(round, 200, 100);
    auto* reward = ShippedRound::Object("Rewards").GetComponent<Pellora::RoundReward>();
    EXPECT_TRUE(reward->IsGiven());
    EXPECT_EQ(MowerColours::Stars(), 2);
    EXPECT_EQ(reward->Unlocked(), 1);
    EXPECT_EQ(MowerColours::Chosen(), 1) << "a new colour is put on at once";
    const Rgba pink = MowerColours::Colour(1);
    EXPECT_EQ(ShippedRound::Object("Player/Body").GetComponent<MeshRenderer>()->Color(), pink);
    const TextMesh* name = ShippedRound::Object("NameLabel0").GetComponent<TextMesh>();
    EXPECT_EQ(name->PlateColor().r, pink.r);
    EXPECT_EQ(name->PlateColor().g, pink.g);
    // The result says what was earned.
    auto* result = GameObject::Find("/Canvas/Ranking")->GetComponent<Pellora::UIResultSequence>();
    // The line a loss would use for its reason carries the reward after a win: one star from
    // before plus this one makes two, and the unlocked colour follows on a second line.
    EXPECT_EQ(result->WhyLine(), "\u2605 +1 (you have 2)\nNew colour: Pink!");
    // The finished round keeps running for another second, which would show a star being given
    // again on later frames.
    round.RunUntil([] { return false; }, 1.0f);
    EXPECT_EQ(MowerColours::Stars(), 2) << "one star per round";
}

TEST_F(Rewards, ALostRoundEarnsNothingAndThePickerShowsWhatIsLockedAndWorn)
{
    ShippedRound round;
    FinishRound(round, 100, 200);
    EXPECT_FALSE(ShippedRound::Object("Rewards").GetComponent<Pellora::RoundReward>()->IsGiven());
    EXPECT_EQ(MowerColours::Stars(), 0);

    // Stars are added only after the lost round has been checked for none. Two of them put colour
    // 1 within reach and leave colour 2, at four stars, locked.
    MowerColours::AddStar();
    MowerColours::AddStar();
    // The picker lives in the settings panel, closed: found from the HUD's root.
    Transform* card = GameObject::Find("/Canvas/ExtrasHud")->GetTransform().Find("SettingsPanel/Card");
    ASSERT_NE(card, nullptr);
    auto* picker = card->GetGameObject().GetComponent<Pellora::ColourPicker>();
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(picker->Pick(2)) << "four stars needed";
    EXPECT_TRUE(picker->Pick(1));
    EXPECT_EQ(MowerColours::Chosen(), 1);
    // No frame runs between Pick and these checks, so the swatches must be up to date when Pick
    // returns. ActiveSelf reads the ring's own flag, which works although the panel around it is
    // closed.
    EXPECT_TRUE(card->Find("Swatches/Swatch1/Ring")->GetGameObject().ActiveSelf());
    EXPECT_FALSE(card->Find("Swatches/Swatch0/Ring")->GetGameObject().ActiveSelf());
    // The escape takes exactly four hex digits, so this is a star followed by the digit 4, the
    // stars colour 2 needs. An unlocked swatch has an empty text instead.
    EXPECT_EQ(card->Find("Swatches/Swatch2/Lock")->GetGameObject().GetComponent<UI::Text>()->GetText(),
              "\u26054");
    EXPECT_EQ(card->Find("Swatches/Swatch1/Lock")->GetGameObject().GetComponent<UI::Text>()->GetText(), "");
    EXPECT_EQ(card->Find("ColourTitle/Stars")->GetGameObject().GetComponent<UI::Text>()->GetText(),
              "\u2605 2");
    round.engine.Frame();
    EXPECT_EQ(ShippedRound::Object("Player/Body").GetComponent<MeshRenderer>()->Color(),
              MowerColours::Colour(1))
        << "the mower wears the pick in the next frame";
}
