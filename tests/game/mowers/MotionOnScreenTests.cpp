// The mowers as the screen shows them in the shipped game: drawn every frame
// between the last two physics steps, the rivals' bodies turning smoothly.
#include "game/pilots/Autopilot.h"
#include "game/round/RoundDirector.h"
#include "platform/core/objects/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/render/components/PoseSmoothing.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/ShippedRound.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Platform;
using ShippedTests::ShippedRound;

namespace
{

/// The heading of a drawn rotation about up, in degrees.
float Yaw(Quat q)
{
    const Vec3 f = q * Vec3::Forward();
    return std::atan2(f.x, f.z) * Mathf::RAD2DEG;
}

float YawChange(float from, float to)
{
    float d = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
    return std::fabs(d);
}

} // namespace

TEST(MotionOnScreen, ThePlayersMowerIsDrawnFurtherOnInEveryFrameWhileItDrivesAtASteadySpeed)
{
    Application::SetUpdatesVisuals(true);
    ShippedRound round;
    ASSERT_TRUE(round.Load("Game", 0));
    ASSERT_TRUE(round.RunUntilPlaying());
    GameObject& player = ShippedRound::Object("Player");
    player.GetComponent<Pellora::Autopilot>()->SetEnabled(false);
    auto* stick = ShippedRound::Object("Canvas/Joystick").GetComponent<UI::Joystick>();
    stick->SetAxesFromCode(0.0f, 1.0f);     // full ahead, up the field
    round.RunUntil([] { return false; }, 0.5f); // settled on its heading and speed

    const Transform& mower = player.GetTransform();
    const Transform& label = ShippedRound::Object("NameLabel0").GetTransform();
    float lastDrawn = PoseSmoothing::DrawnPositionOf(mower).z;
    float lastSimulated = mower.Position().z;
    int standingStill = 0;
    float slowest = 1e9f, fastest = 0.0f;
    // Two seconds at 60 frames a second; the mower crosses 10 of the field's 56 units.
    for (int frame = 0; frame < 120; ++frame)
    {
        round.engine.Frame();
        const float drawn = PoseSmoothing::DrawnPositionOf(mower).z;
        slowest = std::min(slowest, drawn - lastDrawn);
        fastest = std::max(fastest, drawn - lastDrawn);
        standingStill += mower.Position().z == lastSimulated ? 1 : 0;
        lastDrawn = drawn;
        lastSimulated = mower.Position().z;
        // Its name goes with the picture, not with the last physics step.
        EXPECT_NEAR(label.Position().z, drawn, 0.05f) << "frame " << frame;
    }
    EXPECT_GT(standingStill, 10) << "the simulation moves the mower in 50 steps a second";
    const float perFrame = 5.0f / 60.0f; // the mower's speed in units a frame
    EXPECT_GT(slowest, 0.9f * perFrame) << "some drawn frame repeats (or nearly) the one before";
    EXPECT_LT(fastest, 1.1f * perFrame) << "the drawn mower jumps to catch up";
}

TEST(MotionOnScreen, ARivalsDrawnHeadingTurnsAtMostFifteenDegreesAFrameAndStaysWithItsCourse)
{
    Application::SetUpdatesVisuals(true);
    ShippedRound round;
    ASSERT_TRUE(round.Load("Game", 0));
    ShippedRound::Object("RoundDirector").GetComponent<Pellora::RoundDirector>()->SetEnabled(false);
    ASSERT_TRUE(round.RunUntilPlaying());
    const char* const rivals[] = {"Npc0", "Npc1", "Npc2"};
    std::vector<float> last;
    for (const char* name : rivals)
        last.push_back(Yaw(PoseSmoothing::DrawnRotationOf(ShippedRound::Object(name).GetTransform())));
    float largest = 0.0f;
    double behind = 0.0;
    int samples = 0;
    ASSERT_TRUE(round.PlayToEnd(120.0f,
                                [&]
                                {
                                    for (size_t i = 0; i < 3; ++i)
                                    {
                                        const Transform& t = ShippedRound::Object(rivals[i]).GetTransform();
                                        const float yaw = Yaw(PoseSmoothing::DrawnRotationOf(t));
                                        largest = std::max(largest, YawChange(last[i], yaw));
                                        behind += YawChange(yaw, Yaw(t.Rotation()));
                                        ++samples;
                                        last[i] = yaw;
                                    }
                                }));
    EXPECT_LE(largest, 15.0f);
    // Smooth, and still the way it drives: on average a few degrees off the simulated heading.
    EXPECT_LT(behind / samples, 10.0);
}
