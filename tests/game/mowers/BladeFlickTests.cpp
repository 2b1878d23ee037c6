// GameBlade as people flick: every stroke a person makes throws the blade the
// way it went, whatever its pace, length or shape, and exactly once.
#include "game/mowers/RotatingBladePlObj.h"
#include "game/pilots/BladeAutopilot.h"
#include "platform/core/runtime/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/ShippedRound.h"

#include <cmath>
#include <vector>

using namespace Platform;
using ShippedTests::ShippedRound;

namespace
{

/// A stroke as the mouse makes it: where the pointer is in each frame the button is
/// held (bottom-left pixels), released in one more frame at the last place.
struct Stroke
{
    const char* style;
    std::vector<Vec2> path;
};

void PrintTo(const Stroke& s, std::ostream* os)
{
    *os << s.style;
}

/// `frames` points from `from` to `to` at even pace, bent sideways by `bend` pixels at the middle.
std::vector<Vec2> Path(Vec2 from, Vec2 to, int frames, float bend = 0.0f)
{
    std::vector<Vec2> points;
    const Vec2 along = to - from;
    const Vec2 side = Vec2{-along.y, along.x}.Normalized();
    for (int i = 0; i < frames; ++i)
    {
        const float t = frames > 1 ? static_cast<float>(i) / static_cast<float>(frames - 1) : 1.0f;
        points.push_back(from + along * t + side * (bend * std::sin(t * Mathf::PI)));
    }
    return points;
}

std::vector<ScriptedFrame> MouseStroke(const std::vector<Vec2>& path)
{
    std::vector<ScriptedFrame> frames;
    for (Vec2 p : path)
    {
        ScriptedFrame f;
        f.mousePosition = p;
        f.mouseHeld[0] = true;
        frames.push_back(f);
    }
    ScriptedFrame up;
    up.mousePosition = path.back();
    frames.push_back(up);
    return frames;
}

class BladeThrow : public ::testing::Test
{
protected:
    /// The blade's flat velocity a moment after `frames` of input, in the shipped GameBlade at play.
    Vec3 ThrowWith(const std::vector<ScriptedFrame>& frames, float frameTime = ShippedRound::FRAME)
    {
        Screen::SetSize(720, 1280);
        EXPECT_TRUE(round.Load("GameBlade", 0));
        EXPECT_TRUE(round.RunUntilPlaying());
        GameObject& blade = ShippedRound::Object("Player");
        blade.GetComponent<Pellora::BladeAutopilot>()->SetEnabled(false);
        Rigidbody* body = blade.GetComponent<Rigidbody>();
        round.RunUntil([&] { return body->Velocity().Length() < 0.05f; }, 3.0f);
        Input::Scripted().PushFrames(frames);
        Vec3 fastest;
        for (size_t i = 0; i < frames.size() + 4; ++i)
        {
            round.engine.Frame(frameTime);
            Vec3 v = body->Velocity();
            v.y = 0.0f;
            if (v.Length() > fastest.Length())
                fastest = v;
        }
        return fastest;
    }
    ShippedRound round;
};

class BladeFlick : public BladeThrow, public ::testing::WithParamInterface<Stroke>
{
};

} // namespace

TEST_P(BladeFlick, EveryStyleOfFlickThrowsTheBladeTheWayItWent)
{
    const Stroke& stroke = GetParam();
    const Vec3 thrown = ThrowWith(MouseStroke(stroke.path));
    const Vec2 way = stroke.path.back() - stroke.path[stroke.path.size() > 4 ? stroke.path.size() - 5 : 0];
    EXPECT_GT(thrown.Length(), 2.0f) << "the blade was thrown";
    // Screen up is world +z: the throw follows the stroke's last part.
    const float cosine = (thrown.x * way.x + thrown.z * way.y) / (thrown.Length() * way.Length());
    EXPECT_GT(cosine, 0.8f);
}

INSTANTIATE_TEST_SUITE_P(Styles, BladeFlick,
                         ::testing::Values(Stroke{"Quick5Frames", Path({360, 400}, {360, 800}, 5)},
                                           Stroke{"ShortAndFast", Path({360, 500}, {420, 760}, 3)},
                                           Stroke{"LongAndSlow", Path({200, 300}, {520, 1000}, 45)},
                                           Stroke{"Curved", Path({200, 400}, {560, 900}, 18, 140.0f)},
                                           Stroke{"Sideways", Path({100, 640}, {620, 700}, 8)}),
                         [](const auto& testInfo) { return std::string(testInfo.param.style); });

class BladeThrowAtFrameRate : public BladeThrow, public ::testing::WithParamInterface<float>
{
};

TEST_P(BladeThrowAtFrameRate, AFlickIsGivenOnceWhateverThePhysicsStepsItsFramesRun)
{
    // 400 pixels up the screen at 0.025 a pixel: an impulse of 10 on the 1 kg blade, of which
    // drag and the ground's friction leave about 7 units a second a step later; twice that if
    // it were given twice, nothing if missed.
    const Vec3 thrown = ThrowWith(MouseStroke(Path({360, 400}, {360, 800}, 5)), GetParam());
    EXPECT_GT(thrown.Length(), 6.0f);
    EXPECT_LT(thrown.Length(), 10.5f);
    EXPECT_GT(thrown.z, 0.0f);
}

// 250 frames a second run a physics step in one frame of five; 20 a second, two or three a frame.
INSTANTIATE_TEST_SUITE_P(FrameRates, BladeThrowAtFrameRate,
                         ::testing::Values(1.0f / 250.0f, 1.0f / 60.0f, 1.0f / 20.0f),
                         [](const auto& testInfo) {
                             return std::to_string(static_cast<int>(std::lround(1.0f / testInfo.param))) +
                                    "fps";
                         });
