// The countdown's hints in the shipped scenes: the hand and the words for the
// character of the scene in a player's first rounds, nothing after them.
#include "game/hud/UIFirstRoundsHint.h"
#include "platform/core/objects/Transform.h"
#include "platform/ui/Text.h"
#include "tests/support/ShippedRound.h"

using namespace Platform;
using ShippedTests::ShippedRound;

namespace
{

// One case for each scene. The scene name also becomes the test's name suffix, so it must stay
// unique and hold only letters, digits or underscores; the words are compared exactly, line break
// included.
struct SceneWords
{
    const char* scene;
    const char* words;
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of SceneWords;
// failures then print the scene.
void PrintTo(const SceneWords& s, std::ostream* os)
{
    *os << s.scene;
}

GameObject* Hint(const char* name)
{
    // The search starts from the canvas because GameObject::Find does not see hidden objects, and
    // in later rounds the hints are hidden.
    Transform* hint = GameObject::Find("/CountDownCanvas")->GetTransform().Find(name);
    return hint ? &hint->GetGameObject() : nullptr;
}

} // namespace

class FirstRoundsHint : public ::testing::TestWithParam<SceneWords>
{
};

TEST_P(FirstRoundsHint, TheFirstRoundsShowTheHandWithTheWordsForTheSceneAndLaterRoundsShowNoHints)
{
    // Levels count from zero: 2 is the last one with hints, 3 the first without.
    for (int level : {0, 2, 3, 12})
    {
        ShippedRound round;
        ASSERT_TRUE(round.Load(GetParam().scene, level));
        round.engine.Frames(5);
        // These two stop the test before a missing hint is dereferenced below.
        ASSERT_NE(Hint("Tutorial"), nullptr);
        ASSERT_NE(Hint("GemHint"), nullptr);
        const bool first = level < 3;
        EXPECT_EQ(Hint("Tutorial")->ActiveSelf(), first) << "level " << level;
        EXPECT_EQ(Hint("GemHint")->ActiveSelf(), first) << "level " << level;
        if (first)
        {
            EXPECT_EQ(Hint("Tutorial/Hint")->GetComponent<UI::Text>()->GetText(), GetParam().words);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, FirstRoundsHint,
                         ::testing::Values(SceneWords{"Game", "Drag to steer\nyour mower"},
                                           SceneWords{"GameFencer", "Drag to walk\nyour fencer"},
                                           SceneWords{"GameBlade",
                                                      "Flick to throw the blade,\ncircle to spin it"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.scene); });
