// Labels that read at a glance: every mower colour, the player's chosen ones
// among them, gets an ink of at least 4.5:1 on its name plate and a score tint
// of at least that on the dark score plate; the shipped labels keep to it.
#include "game/hud/ReadableInk.h"
#include "game/rewards/MowerColours.h"
#include "platform/render/components/TextMesh.h"
#include "tests/support/ShippedRound.h"

#include <gtest/gtest.h>

using namespace Platform;
using Pellora::MowerColours;
using Pellora::ReadableInk;

namespace
{

/// A plate of `plate` over the lightest lawn, as much of it as the plate lets through.
Rgba OverLightGrass(Rgba plate)
{
    const Rgba grass{0.66f, 0.86f, 0.46f, 1.0f};
    const float t = 1.0f - plate.a;
    return {plate.r + (grass.r - plate.r) * t, plate.g + (grass.g - plate.g) * t,
            plate.b + (grass.b - plate.b) * t, 1.0f};
}

} // namespace

TEST(ReadableInk, TheContrastRatioIsTheOneTheGuidelinesMeasure)
{
    EXPECT_NEAR(ReadableInk::Contrast(Rgba::White(), {0, 0, 0, 1}), 21.0f, 0.01f);
    EXPECT_NEAR(ReadableInk::Contrast({0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}), 1.0f, 1e-5f);
    // #767676 on white is the classic 4.54:1.
    EXPECT_NEAR(ReadableInk::Contrast({118 / 255.0f, 118 / 255.0f, 118 / 255.0f, 1}, Rgba::White()), 4.54f,
                0.02f);
}

TEST(ReadableInk, EveryMowerColourReadsOnItsNamePlateAndAsAScoreOnTheDarkPlate)
{
    const Rgba scorePlate = OverLightGrass({0.07f, 0.09f, 0.12f, 0.85f});
    for (int i = 0; i < MowerColours::COUNT; ++i)
    {
        const Rgba colour = MowerColours::Colour(i);
        EXPECT_GE(ReadableInk::Contrast(ReadableInk::InkOn(colour), colour), ReadableInk::MIN_CONTRAST) << i;
        EXPECT_GE(ReadableInk::Contrast(ReadableInk::TintOn(colour, scorePlate), scorePlate),
                  ReadableInk::MIN_CONTRAST)
            << i;
    }
}

TEST(ReadableInk, TheShippedWorldLabelsReadOnTheirPlates)
{
    ShippedTests::ShippedRound round;
    ASSERT_TRUE(round.Load("Game", 0));
    round.engine.Frames(3);
    for (const char* label : {"NameLabel0", "NameLabel1", "NameLabel2", "NameLabel3", "ScoreLabel0",
                              "ScoreLabel1", "ScoreLabel2", "ScoreLabel3"})
    {
        const TextMesh* text = ShippedTests::ShippedRound::Object(label).GetComponent<TextMesh>();
        ASSERT_GT(text->PlateColor().a, 0.8f) << label << ": a plate of its own behind it";
        EXPECT_GE(ReadableInk::Contrast(text->Color(), OverLightGrass(text->PlateColor())),
                  ReadableInk::MIN_CONTRAST)
            << label;
    }
}
