// The round's tally beside the scores: the longest stretch without a cut, the
// cuts before and after the run, the time each mower spends outside the fenced
// field, the gems popped, taken and lost, the top speed over half-second
// windows, the last tenth of the grass and how the rivals chose their goals.
#include "game/field/FieldBounds.h"
#include "game/round/RoundTally.h"
#include "platform/core/objects/Transform.h"
#include "tests/support/GameTestWorld.h"

using namespace Platform;

namespace
{

class Tally : public GameTests::GameWorld
{
protected:
    void SetUp() override
    {
        Load({R"({ "name": "Field", "position": [100, 0, 0], "components": [
                   { "type": "Pellora.FieldBounds", "m_size": [10, 6] } ] })",
              R"({ "name": "You", "tag": "Player", "position": [100, 0, 0] })",
              R"({ "name": "Pl1", "tag": "NPC", "position": [100, 0, 0],
                   "components": [ { "type": "Pellora.NpcObj", "m_id": 0 } ] })"});
        Frame();
    }
};

} // namespace

TEST_F(Tally, TheLongestStretchWithoutACutCountsFromTheStartAndToTheFinish)
{
    Pellora::RoundTally round;
    round.Start(10.0f);
    round.Cut(0, false, 12.0f, true);
    round.Cut(0, true, 20.0f, true); // a flower cut is a cut too
    round.Cut(0, false, 21.0f, true);
    round.Cut(1, false, 11.0f, true);
    round.Finish(26.0f);
    EXPECT_FLOAT_EQ(round.Mower(0).longestIdle, 8.0f);
    EXPECT_FLOAT_EQ(round.Mower(1).longestIdle, 15.0f) << "from its last cut to the finish";
    EXPECT_FLOAT_EQ(round.Mower(2).longestIdle, 16.0f) << "no cut at all: the whole game";
    EXPECT_EQ(round.Mower(0).grass, 2);
    EXPECT_EQ(round.Mower(0).flowers, 1);
}

TEST_F(Tally, ACutBeforeTheStartOrAfterTheRunCountsButEndsNoStretch)
{
    Pellora::RoundTally round;
    round.Cut(0, false, 1.0f, false);
    round.Start(10.0f);
    round.Cut(0, false, 13.0f, false);
    round.Finish(14.0f);
    EXPECT_EQ(round.Mower(0).grass, 2);
    EXPECT_FLOAT_EQ(round.Mower(0).longestIdle, 4.0f);
}

TEST_F(Tally, OutsideTimeGrowsOnlyWhileAMowerIsOutsideTheFencedField)
{
    Pellora::RoundTally round;
    round.Start(0.0f);
    Transform& you = GameObject::Find("You")->GetTransform();
    Transform& rival = GameObject::Find("Pl1")->GetTransform();
    you.SetPosition({104.9f, 0, 2.9f}); // inside, by a whisker
    round.Sample(0.5f);
    you.SetPosition({105.2f, 0, 0});
    rival.SetPosition({100, 0, 3.2f});
    round.Sample(0.25f);
    round.Sample(0.25f);
    you.SetPosition({100, 0, -3.5f});
    rival.SetPosition({95.1f, 0, 0}); // back inside
    round.Sample(1.0f);
    EXPECT_FLOAT_EQ(round.Mower(0).outsideSeconds, 1.5f);
    EXPECT_FLOAT_EQ(round.Mower(1).outsideSeconds, 0.5f) << "a computer mower is timed like the player";
    EXPECT_FLOAT_EQ(round.Mower(2).outsideSeconds, 0.0f) << "a mower the round does not have";
}

TEST_F(Tally, TheTopSpeedIsTheLongestDriveOverAWholeHalfSecondOfSteps)
{
    Pellora::RoundTally round;
    Transform& you = GameObject::Find("You")->GetTransform();
    round.Start(0.0f);
    constexpr float STEP = 0.02f;
    auto drive = [&](int steps, Vec3 perStep)
    {
        for (int i = 0; i < steps; ++i)
        {
            you.SetPosition(you.Position() + perStep);
            round.SampleStep(STEP);
        }
    };
    drive(25, {0.1f, 0, 0}); // 5 units a second
    EXPECT_NEAR(round.Mower(0).topSpeed, 5.0f, 1e-3f);
    drive(20, {0, 0.5f, 0.06f}); // up and down do not count
    drive(30, {0, 0, 0});
    EXPECT_NEAR(round.Mower(0).topSpeed, 5.0f, 1e-3f) << "a slower window leaves the top speed";
    // A jump of two steps' way inside a window counts in full: the windows are the steps, not frames.
    drive(24, {0.1f, 0, 0});
    drive(1, {0.2f, 0, 0});
    EXPECT_NEAR(round.Mower(0).topSpeed, 2.6f / 0.5f, 1e-3f);
    EXPECT_EQ(round.Mower(1).topSpeed, 0.0f) << "a computer mower that stood still";
}

TEST_F(Tally, TheLastTenthRunsFromNinetyPercentCutToTheFinishAndTheGoalsAreCountedByWay)
{
    Pellora::RoundTally round;
    round.Start(0.0f);
    round.NoteStanding(500, 500, 1.0f);
    round.NoteStanding(51, 500, 30.0f);
    round.NoteStanding(50, 500, 31.5f);
    round.NoteStanding(20, 500, 35.0f);
    for (bool fromField : {true, false, false})
        round.GoalChosen(fromField);
    round.Finish(40.0f);
    EXPECT_FLOAT_EQ(round.LastTenthSeconds(), 8.5f);
    EXPECT_EQ(round.GoalsFromField(), 1);
    EXPECT_EQ(round.GoalsBySensor(), 2);

    Pellora::RoundTally quick;
    quick.Start(0.0f);
    quick.NoteStanding(9, 0, 1.0f); // a field with no starting count has no tenth to speak of
    quick.Finish(2.0f);
    EXPECT_EQ(quick.LastTenthSeconds(), 0.0f);
}

TEST_F(Tally, GemsNotTakenByTheFinishAreLost)
{
    Pellora::RoundTally round;
    round.Start(0.0f);
    for (int i = 0; i < 5; ++i)
        round.GemPopped();
    round.GemTaken(0);
    round.GemTaken(3);
    round.GemTaken(7); // no such mower
    round.Finish(9.0f);
    EXPECT_EQ(round.Gems().popped, 5);
    EXPECT_EQ(round.Gems().taken, 2);
    EXPECT_EQ(round.Gems().lost, 3);
    EXPECT_EQ(round.Mower(3).gems, 1);
}
