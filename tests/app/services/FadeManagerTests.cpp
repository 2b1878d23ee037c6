/*
 * Runs the screen fader frame by frame and checks the cover's colour, its image and its fading
 * state. The application starts on the first use of the fader, so each test fetches it before
 * anything else. From then on a test requests a fade, steps the engine in frames of fixed length
 * and compares the alpha with elapsed time over fade time. A small component plays the part of a
 * caller that waits for a fade as a coroutine.
 */
#include "app/SystemManager.h"
#include "app/services/FadeManager.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/AppStartup.h"

#include <gtest/gtest.h>

#include <vector>

using BaseSystem::FadeManager;
using Platform::Rgba;

namespace
{
// Frames of 1/8 s, a length that sums without rounding.
constexpr float STEP = 0.125f;

class FadeManagerTest : public TestSupport::AppStartupFixture
{
protected:
    // Starts the application and runs one frame if there is no fader yet; later calls return the
    // same one. Alpha and ImageEnabled go through it too, so they may be called at any point.
    FadeManager& Fader()
    {
        if (!FadeManager::instance())
        {
            Start(1080, 1920);
            Engine().Frame(STEP);
        }
        return *FadeManager::instance();
    }
    float Alpha() { return Fader().fadeColor().a; }
    bool ImageEnabled() { return Fader().FadeImage()->Enabled(); }
};

// Runs a fader task the way a caller does: on its own component, waiting for it.
class FadeWaiter : public Platform::Component
{
public:
    void Begin(Platform::Task task) { m_running = StartCoroutine(Run(std::move(task))); }
    bool Done() const { return m_done; }

private:
    Platform::Task Run(Platform::Task task)
    {
        // The fade runs as a coroutine of its own and this one waits on its handle, so m_done
        // turns true only after the fade has ended. Starting a coroutine runs it up to its first
        // wait, so a task that never waits is done before Begin returns.
        Platform::TaskHandle inner = StartCoroutine(std::move(task));
        co_await inner;
        m_done = true;
    }
    Platform::TaskHandle m_running;
    bool m_done = false;
};
} // namespace

TEST_F(FadeManagerTest, TheFaderStartsClearWithAStretchedImageOnTheSystemCanvas)
{
    FadeManager& f = Fader();
    Platform::UI::Image* image = f.FadeImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetGameObject().Name(), "Fade");
    EXPECT_EQ(image->GetTransform().Parent(), &BaseSystem::SystemManager::systemCanvas()->GetTransform());
    EXPECT_EQ(image->GetRectTransform().AnchorMin(), Platform::Vec2(0, 0));
    EXPECT_EQ(image->GetRectTransform().AnchorMax(), Platform::Vec2(1, 1));
    // Anchors in opposite corners with no extra size make the image follow its parent, hence the
    // full 1080 by 1920 below.
    EXPECT_EQ(image->GetRectTransform().SizeDelta(), Platform::Vec2(0, 0));
    Platform::RectF screen = image->GetRectTransform().ScreenRect();
    EXPECT_FLOAT_EQ(screen.width, 1080);
    EXPECT_FLOAT_EQ(screen.height, 1920);
    EXPECT_TRUE(image->RaycastTarget());
    EXPECT_EQ(image->Color(), Rgba(0, 0, 0, 0));
    EXPECT_FALSE(image->Enabled());
    EXPECT_FALSE(f.IsFading());
    EXPECT_FALSE(f.IsDisp());
    EXPECT_EQ(FadeManager::DEFAULT_FADE_TIME, 0.5f);
}

TEST_F(FadeManagerTest, AZeroTimeFadeOutCoversTheScreenInTheRequest)
{
    FadeManager& f = Fader();
    // With a time of 0 the end state is set inside the call; no frame runs before the checks.
    f.FadeOut(Rgba::White(), 0);
    EXPECT_EQ(f.fadeColor(), Rgba::White());
    EXPECT_TRUE(ImageEnabled());
    EXPECT_TRUE(f.IsDisp());
    EXPECT_FALSE(f.IsFading());
}

TEST_F(FadeManagerTest, AFadeInJumpsToOpaqueAndClearsOverItsTimeThenDisablesTheImage)
{
    FadeManager& f = Fader();
    f.FadeIn(0.5f);
    // The first entry is taken before any frame, so it shows the jump to opaque made by the
    // request. Each frame then removes 0.125 / 0.5 = 0.25, a fraction that floats hold exactly, so
    // the lists can be compared for equality.
    std::vector<float> alphas{Alpha()};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(f.IsFading()) << i;
        Engine().Frame(STEP);
        alphas.push_back(Alpha());
    }
    EXPECT_EQ(alphas, (std::vector<float>{1.0f, 0.75f, 0.5f, 0.25f, 0.0f}));
    EXPECT_FALSE(f.IsFading());
    EXPECT_FALSE(ImageEnabled());
    EXPECT_FALSE(f.IsDisp());
}

TEST_F(FadeManagerTest, FadesRunOnUnscaledTimeWhileTheGameIsPaused)
{
    FadeManager& f = Fader();
    // Scaled time stands still from here, so a fade that used it would not move. Four frames of
    // 0.125 make up the 0.5 seconds, and the third still leaves it running.
    Platform::Time::SetTimeScale(0.0f);
    f.FadeOut(0.5f);
    Engine().Frames(3, STEP);
    EXPECT_TRUE(f.IsFading());
    Engine().Frame(STEP);
    EXPECT_FALSE(f.IsFading());
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(ImageEnabled()); // a finished fade-out keeps covering the screen
}

TEST_F(FadeManagerTest, AFadeInRequestedHalfwayThroughAFadeOutRestartsFromOpaque)
{
    FadeManager& f = Fader();
    f.FadeOut(1.0f);
    Engine().Frames(4, STEP);
    EXPECT_FLOAT_EQ(Alpha(), 0.5f);
    // The new fade does not go on from the 0.5 on screen: alpha returns to 1 and falls by 0.125 /
    // 0.25 = 0.5 a frame.
    f.FadeIn(0.25f);
    EXPECT_EQ(Alpha(), 1.0f);
    Engine().Frame(STEP);
    EXPECT_FLOAT_EQ(Alpha(), 0.5f);
    Engine().Frame(STEP);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(ImageEnabled());
}

TEST_F(FadeManagerTest, SettingTheColourKeepsTheCoversAlpha)
{
    FadeManager& f = Fader();
    f.FadeOut(Rgba::Black(), 0);
    // Only red, green and blue are taken over; the 0.3 is ignored and the cover stays opaque.
    f.SetFadeColor({1, 0, 0, 0.3f});
    EXPECT_EQ(f.fadeColor(), Rgba(1, 0, 0, 1));
}

TEST_F(FadeManagerTest, AColourChangeDuringAFadeIsOverwrittenByTheCapturedColour)
{
    FadeManager& f = Fader();
    f.FadeOut(Rgba(0, 0, 1, 1), 0.5f);
    f.SetFadeColor(Rgba(1, 1, 0, 1));
    Engine().Frame(STEP);
    // The fade writes the blue it was given at the start along with each new alpha, so the yellow
    // lasts only until the next frame. The alpha is 0.125 / 0.5 = 0.25.
    EXPECT_EQ(f.fadeColor(), Rgba(0, 0, 1, 0.25f));
}

TEST_F(FadeManagerTest, StopFreezesTheCoverAndResetClearsIt)
{
    FadeManager& f = Fader();
    f.FadeIn(1.0f);
    Engine().Frames(5, STEP);
    // Five frames take 0.625 off the full alpha, leaving 0.375.
    EXPECT_FLOAT_EQ(Alpha(), 0.375f);
    f.Stop();
    Engine().Frames(3, STEP);
    EXPECT_FLOAT_EQ(Alpha(), 0.375f);
    EXPECT_TRUE(ImageEnabled());
    // Stop ends the fade but not the cover: the image stays enabled, so the screen remains tinted
    // until a reset or a new fade.
    EXPECT_TRUE(f.IsDisp());
    EXPECT_FALSE(f.IsFading());
    f.Reset();
    EXPECT_EQ(f.fadeColor(), Rgba(0, 0, 0, 0));
    EXPECT_FALSE(ImageEnabled());
    EXPECT_FALSE(f.IsDisp());
}

TEST_F(FadeManagerTest, AWaitingCallerGoesOnOnlyWhenTheScreenIsFullyCovered)
{
    FadeManager& f = Fader();
    FadeWaiter& waiter = Platform::GameObject::Create("Caller").AddComponent<FadeWaiter>();
    waiter.Begin(f.Co_FadeOut(Rgba::White(), 0.5f));
    EXPECT_FALSE(waiter.Done());
    for (int i = 0; i < 4 && !waiter.Done(); ++i)
    {
        // Checked before each frame while the waiter is not done, so a waiter released early would
        // end the loop and miss the colour check below.
        EXPECT_LT(Alpha(), 1.0f);
        Engine().Frame(STEP);
    }
    Engine().Frame(STEP); // the waiter notices the end in the frame after the fade's last step
    EXPECT_TRUE(waiter.Done());
    EXPECT_EQ(f.fadeColor(), Rgba::White());
}

TEST_F(FadeManagerTest, AWaiterFollowsAReplacingFadeAndAZeroTimeWaitEndsAtOnce)
{
    FadeManager& f = Fader();
    FadeWaiter& first = Platform::GameObject::Create("First").AddComponent<FadeWaiter>();
    first.Begin(f.Co_FadeOut(0.25f));
    f.FadeIn(1.0f); // replaces the fade-out; the waiter keeps waiting for this one
    // Half a second has passed, twice the time of the replaced fade-out but only half of the
    // fade-in, so a waiter tied to the old fade would be done by now.
    Engine().Frames(4, STEP);
    EXPECT_FALSE(first.Done());
    // Ten frames in all make 1.25 seconds, which leaves room after the fade-in's full second for
    // the waiter to notice its end.
    Engine().Frames(6, STEP);
    EXPECT_TRUE(first.Done());

    FadeWaiter& second = Platform::GameObject::Create("Second").AddComponent<FadeWaiter>();
    second.Begin(f.Co_FadeIn(Rgba::White(), 0));
    EXPECT_TRUE(second.Done());
}
