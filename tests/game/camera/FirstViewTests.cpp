// The first view of a round in the shipped game: the field, with the player's
// mower in sight, on every level; once the game runs the camera settles on its
// usual hold-back at the near fence.
#include "game/camera/CameraManager.h"
#include "game/pilots/Autopilot.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Screen.h"
#include "platform/render/components/Camera.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/ShippedRound.h"

using namespace Platform;
using ShippedTests::ShippedRound;

namespace
{

/// The ground z seen at the screen's bottom row, straight below the camera's middle.
float GroundAtBottomRow()
{
    const Camera* camera = Camera::Main();
    const float x = camera->GetTransform().Position().x;
    float lo = -80.0f, hi = 40.0f;
    for (int i = 0; i < 60; ++i)
    {
        const float mid = (lo + hi) * 0.5f;
        (camera->WorldToScreenPoint({x, 0, mid}).y < 0.0f ? lo : hi) = mid;
    }
    return (lo + hi) * 0.5f;
}

} // namespace

class FirstView : public ::testing::TestWithParam<int>
{
};

TEST_P(FirstView, ShowsTheFieldWithTheMowerInSightUntilTheGameRunsAndThenSettles)
{
    Screen::SetSize(720, 1280);
    ShippedRound round;
    ASSERT_TRUE(round.Load("Game", GetParam()));
    round.RunUntil([] { return ShippedRound::Field() && ShippedRound::Field()->IsReady(); }, 5.0f);
    round.engine.Frames(3);
    constexpr float NEAR_FENCE = -28.5f;
    EXPECT_GE(GroundAtBottomRow(), NEAR_FENCE - 1.6f) << "at most a strip beyond the near fence";
    const Vec3 mower =
        Camera::Main()->WorldToScreenPoint(ShippedRound::Object("Player").GetTransform().Position());
    EXPECT_GT(mower.y, 0.1f * 1280.0f) << "the mower stands clear of the bottom edge";

    ASSERT_TRUE(round.RunUntilPlaying());
    // The mower held still at the fence: after the settle the bottom edge shows the usual margin.
    ShippedRound::Object("Player").GetComponent<Pellora::Autopilot>()->SetEnabled(false);
    ShippedRound::Object("Canvas/Joystick").GetComponent<UI::Joystick>()->SetAxesFromCode(0.0f, 0.0f);
    round.RunUntil([] { return false; }, 1.2f);
    EXPECT_NEAR(GroundAtBottomRow(), NEAR_FENCE - 6.0f, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Levels, FirstView, ::testing::Values(0, 1, 2, 3, 4));
