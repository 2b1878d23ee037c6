// The whole path of a flick in a running headless game: scripted frames go in
// through the input system, the app's start-up creates the input manager, and
// a component of a loaded scene reads the flick in its own per-frame step.
#include "app/AppComponents.h"
#include "app/InitializeSystem.h"
#include "app/input/InputComponents.h"
#include "app/input/InputManager.h"
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/Screen.h"
#include "platform/core/time/Time.h"
#include "platform/input/Gesture.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/SceneLoader.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <vector>

using BaseSystem::InputManager;
using namespace Platform;

namespace
{

/// Records what the input manager says in every frame, as a game component would see it.
class FlickProbe : public Component
{
public:
    struct Seen
    {
        bool touchEnds = false;
        bool flick = false;
        bool hasPositions = false;
        Vec2 start, end;
        int angleType = -1;
    };
    std::vector<Seen> seen;

    void Update() override
    {
        const InputManager* input = InputManager::instance();
        if (!input)
            return;
        Seen s;
        s.touchEnds = Input::TouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Ended;
        s.flick = input->IsFlick();
        s.hasPositions = input->GetFlickPosition(s.start, s.end);
        s.angleType = input->GetFlickAngleType(4, true);
        seen.push_back(s);
    }
};

class HeadlessFlick : public ::testing::TestWithParam<RuntimePlatform>
{
protected:
    void SetUp() override
    {
        Screen::SetSize(1080, 1920);
        Application::SetPlatform(GetParam());
        Application::SetPersistentDataPath(m_dir.Path().string());
        BaseSystem::RegisterAppComponents();
        BaseSystem::RegisterInputComponents();
        ComponentRegistry::Instance().Add<FlickProbe>("Tests.FlickProbe");
    }
    void TearDown() override
    {
        Application::SetPlatform(RuntimePlatform::LinuxDesktop);
        Screen::SetSize(720, 1280);
    }

    TestSupport::TempDir m_dir{"pellora-flick"};
    TestSupport::TestEngine m_engine;
};

} // namespace

TEST_P(HeadlessFlick, ReachesTheSceneInTheFrameTheStrokeEnds)
{
    BaseSystem::InitializeSystem::RuntimeInitializeApplication();
    const auto loaded = SceneLoader::LoadSceneText(
        "FlickScene.json",
        R"({"objects": [{"name": "Probe", "components": [{"type": "Tests.FlickProbe"}]}]})");
    ASSERT_TRUE(loaded.errors.empty()) << loaded.errors.front();
    ASSERT_EQ(loaded.roots.size(), 1u);
    FlickProbe* probe = loaded.roots[0]->GetComponent<FlickProbe>();
    ASSERT_NE(probe, nullptr);
    m_engine.Frames(3); // the game has been running a while

    // A stroke to the right along the screen's middle row, where top-left and
    // bottom-left pixel rows agree: (200, 960) to (800, 960).
    const Vec2 from(200, 960), to(800, 960);
    const bool phone = GetParam() == RuntimePlatform::Android;
    Input::Scripted().PushFrames(phone ? Gesture::Flick(from, to, 5) : Gesture::MouseDrag(from, to, 5));
    m_engine.Frames(8);

    ASSERT_EQ(probe->seen.size(), 11u);
    int flickFrames = 0;
    for (size_t i = 0; i < probe->seen.size(); ++i)
    {
        const FlickProbe::Seen& s = probe->seen[i];
        const bool ending = i == 7; // the fifth scripted frame
        EXPECT_EQ(s.flick, ending) << "frame " << i;
        EXPECT_EQ(s.hasPositions, ending) << "frame " << i;
        if (phone)
        {
            EXPECT_EQ(s.touchEnds, ending) << "frame " << i;
        }
        if (!ending)
        {
            EXPECT_EQ(s.angleType, -1) << "frame " << i;
            continue;
        }
        ++flickFrames;
        EXPECT_EQ(s.start, Vec2(200, 960));
        EXPECT_EQ(s.end, Vec2(800, 960));
        EXPECT_EQ(s.angleType, 0);
    }
    EXPECT_EQ(flickFrames, 1);
}

INSTANTIATE_TEST_SUITE_P(TouchAndMouse, HeadlessFlick,
                         ::testing::Values(RuntimePlatform::Android, RuntimePlatform::LinuxDesktop));
