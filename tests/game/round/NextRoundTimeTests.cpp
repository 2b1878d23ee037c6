// From NEXT to control in the shipped game: the reload's fade, then the next
// field built while the countdown already runs; the field's build no longer
// adds to the countdown.
#include "game/round/RoundDirector.h"
#include "tests/support/ShippedRound.h"

using namespace Platform;
using ShippedTests::ShippedRound;

TEST(NextRoundTime, FromNextToControlTakesTheFadeAndTheCountdownAndNoMore)
{
    ShippedRound round;
    ASSERT_TRUE(round.Load("Game", 0));
    ShippedRound::Object("RoundDirector").GetComponent<Pellora::RoundDirector>()->SetEnabled(false);
    ASSERT_TRUE(round.RunUntilPlaying());
    ShippedRound::Game()->GameFinish();
    round.RunUntil([] { return false; }, 2.0f);
    const Handle<Pellora::GameManager> finished(ShippedRound::Game());
    ShippedRound::Game()->GameReload();
    int frames = 0;
    bool building = false;
    while (frames < 60 * 20)
    {
        round.engine.Frame();
        ++frames;
        // The finished scene's controller is gone once the next scene is loaded.
        const Pellora::GameManager* game = finished ? nullptr : ShippedRound::Game();
        building = building || (game && game->IsFieldBuilding());
        if (game && game->IsGamePlay())
            break;
    }
    EXPECT_TRUE(building) << "the next field was built in between";
    // Level 1's field takes 72 frames to build; the count runs meanwhile.
    constexpr float FADE = 0.5f, COUNT = 3.0f + 3.0f / 60.0f, SLACK = 0.1f;
    EXPECT_LE(static_cast<float>(frames) / 60.0f, FADE + COUNT + SLACK);
}
