/*
 * Checks how the app's persistent services come up and what the system manager does afterwards.
 * Most tests call Start() from the shared fixture, then look at the tree under /BaseSystem or step
 * frames. The tests of the start-up hook build the engine themselves, register the components and
 * then run the hooks, in that order, so that the state in between can be examined. The last ones
 * follow the minimum and maximum heap use, which are collected over a window of scaled game time.
 */
#include "app/AppComponents.h"
#include "app/RenderManager.h"
#include "app/SystemManager.h"
#include "app/input/InputManager.h"
#include "app/services/FadeManager.h"
#include "app/services/LocalSaveData.h"
#include "app/services/LocalizeTextManager.h"
#include "app/services/SaveKeySetting.h"
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/time/Time.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "tests/support/AppStartup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace BaseSystem;
using Platform::GameObject;

namespace
{
class SystemManagerTest : public TestSupport::AppStartupFixture
{
};

// Lists the direct children only, in sibling order, so one comparison with a fixed list checks
// names, number and order together.
std::vector<std::string> ChildNames(const GameObject& o)
{
    std::vector<std::string> names;
    for (size_t i = 0; i < o.ChildCount(); ++i)
        names.push_back(o.ChildAt(i).Name());
    return names;
}
} // namespace

TEST_F(SystemManagerTest, StartUpBuildsThePersistentServiceTreeInItsFixedOrder)
{
    SystemManager& manager = Start();
    GameObject* group = GameObject::Find("/BaseSystem");
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->IsPersistent());
    // The indexes given to ChildAt() below are positions in this list: a service inserted in the
    // middle shifts those after it.
    EXPECT_EQ(ChildNames(*group),
              (std::vector<std::string>{"SystemManager", "LocalSaveData", "InputManager", "RenderManager",
                                        "SystemCanvas", "FadeManager", "LocalizeTextManager"}));
    EXPECT_EQ(group->ChildAt(0).GetComponent<SystemManager>(), &manager);
    EXPECT_EQ(MirvoLib::LocalSaveData::instance(), group->ChildAt(1).GetComponent<MirvoLib::LocalSaveData>());
    EXPECT_EQ(InputManager::instance(), group->ChildAt(2).GetComponent<InputManager>());
    EXPECT_EQ(RenderManager::instance(), group->ChildAt(3).GetComponent<RenderManager>());
    EXPECT_EQ(FadeManager::instance(), group->ChildAt(5).GetComponent<FadeManager>());
    EXPECT_EQ(LocalizeTextManager::Instance(), group->ChildAt(6).GetComponent<LocalizeTextManager>());
    GameObject& canvasObject = group->ChildAt(4);
    // The fade image hangs under the canvas, while the FadeManager component sits on a sibling of
    // the canvas.
    EXPECT_EQ(ChildNames(canvasObject), (std::vector<std::string>{"Fade"}));
    EXPECT_NE(canvasObject.ChildAt(0).GetComponent<Platform::UI::Image>(), nullptr);

    EXPECT_EQ(Platform::Application::TargetFrameRate(), 60);
    EXPECT_TRUE(std::filesystem::exists(SavePath())); // the store loaded (and wrote its first file) at once
    EXPECT_EQ(SystemManager::Instance(), &manager);
}

TEST_F(SystemManagerTest, TheSystemCanvasIsAPortraitScaledOverlayAboveOtherCanvases)
{
    Start();
    Platform::UI::Canvas* canvas = SystemManager::systemCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetGameObject().Name(), "SystemCanvas");
    EXPECT_EQ(canvas->GetRenderMode(), Platform::UI::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(canvas->SortingOrder(), SystemManager::SYSTEM_CANVAS_SORT_ORDER);
    // Pins the number itself; the comparison above would still pass if the constant changed.
    EXPECT_EQ(SystemManager::SYSTEM_CANVAS_SORT_ORDER, 100);
    auto* scaler = canvas->GetComponent<Platform::UI::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->UiScaleMode(), Platform::UI::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->ReferenceResolution(), Platform::Vec2(720, 1280));
    EXPECT_NE(canvas->GetComponent<Platform::UI::GraphicRaycaster>(), nullptr);
}

TEST_F(SystemManagerTest, ASecondCreateReturnsTheManagerAndCreatesNothing)
{
    SystemManager& first = Start();
    // Comparing the object count catches a second tree that was built and left behind even though
    // the first manager was returned.
    size_t objects = Engine()->ObjectCount();
    EXPECT_EQ(&SystemManager::Create(), &first);
    EXPECT_EQ(Engine()->ObjectCount(), objects);
}

TEST_F(SystemManagerTest, TheServicesSurviveTheUnloadOfTheScene)
{
    Start();
    GameObject& sceneObject = GameObject::Create("Level");
    // The control for this test: the handle going false proves that the unload really destroyed
    // scene objects, so the services did not survive by default.
    Platform::Handle<GameObject> level(sceneObject);
    Engine()->DestroySceneObjects();
    EXPECT_FALSE(level);
    EXPECT_NE(SystemManager::Instance(), nullptr);
    EXPECT_NE(MirvoLib::LocalSaveData::instance(), nullptr);
    EXPECT_NE(FadeManager::instance(), nullptr);
    EXPECT_NE(FadeManager::instance()->FadeImage(), nullptr);
    EXPECT_NE(LocalizeTextManager::Instance(), nullptr);
    EXPECT_NE(RenderManager::instance(), nullptr);
    EXPECT_NE(InputManager::instance(), nullptr);
}

TEST_F(SystemManagerTest, TheStartupHookCreatesTheManagerBeforeTheFirstScene)
{
    Platform::Screen::SetSize(720, 1280);
    m_engine = std::make_unique<TestSupport::TestEngine>();
    RegisterAppComponents();
    EXPECT_NE(Platform::ComponentRegistry::Instance().Find("BaseSystem.FadeManager"), nullptr);
    EXPECT_NE(Platform::ComponentRegistry::Instance().Find("MirvoLib.LocalSaveData"), nullptr);
    EXPECT_NE(Platform::ComponentRegistry::Instance().Find("Platform.UI.Image"), nullptr);
    // Registering the components creates no manager; it appears once the hooks run.
    EXPECT_EQ(SystemManager::Instance(), nullptr);
    Platform::SceneManager::RunStartupHooks();
    ASSERT_NE(SystemManager::Instance(), nullptr);
    EXPECT_FALSE(Platform::Application::IsQuitRequested());
}

TEST_F(SystemManagerTest, AnUnusableSaveKeyStopsTheStartUpWithoutTouchingTheSaveFile)
{
    TestSupport::TempDir::Write(SavePath(), MakeFile("DVK=2020/09/07\nlevel=4\n"));
    // Taken before the engine exists, so the comparison at the end covers the whole life of the
    // app.
    std::string before = SaveBytes();
    ::setenv("PELLORA_SAVE_KEY", "short", 1);
    // The variable has just changed, so the setting is reloaded before the start-up makes use of
    // the key.
    MirvoLib::SaveKeySetting::Reload();
    Platform::Screen::SetSize(720, 1280);
    m_engine = std::make_unique<TestSupport::TestEngine>();
    RegisterAppComponents();
    Platform::LogCapture log;
    Platform::SceneManager::RunStartupHooks();
    EXPECT_TRUE(Platform::Application::IsQuitRequested());
    EXPECT_GE(log.Count(Platform::LogLevel::Error, "save key"), 1);
    // A frame, the quit message and the teardown of the engine each get their chance to write the
    // save; the bytes are compared only after all three.
    Engine().Frame();
    Engine()->SendApplicationQuit();
    m_engine.reset();
    EXPECT_EQ(SaveBytes(), before);
}

TEST_F(SystemManagerTest, AddToSystemGroupIgnoresAMissingObjectAndKeepsWorldPlacement)
{
    SystemManager& manager = Start();
    GameObject* group = manager.SystemGroupObject();
    size_t children = group->ChildCount();
    manager.AddToSystemGroup(nullptr);
    EXPECT_EQ(group->ChildCount(), children);
    GameObject& extra = GameObject::Create("Extra");
    extra.GetTransform().SetPosition({3, 4, 5});
    manager.AddToSystemGroup(&extra);
    EXPECT_EQ(extra.GetTransform().Parent(), &group->GetTransform());
    // Position() is the world position set before the object joined the group, so changing the
    // parent must not move it.
    EXPECT_EQ(extra.GetTransform().Position(), Platform::Vec3(3, 4, 5));
    EXPECT_TRUE(extra.IsPersistent());
}

TEST_F(SystemManagerTest, DoUpdateRunsAtTheEndOfEveryFrameStep)
{
    SystemManager& manager = Start();
    int calls = 0;
    manager.SetDoUpdate([&] { ++calls; });
    Engine().Frames(3);
    EXPECT_EQ(calls, 3);
    // Clearing the callback leaves the count at 3 through two more frames. It also ends the use of
    // the lambda, which refers to a local variable of this test.
    manager.SetDoUpdate(nullptr);
    Engine().Frames(2);
    EXPECT_EQ(calls, 3);
}

TEST_F(SystemManagerTest, IsExistSceneNodeLooksForAnActiveChildOfOlvex)
{
    Start();
    EXPECT_FALSE(SystemManager::IsExistSceneNode("Stage"));
    GameObject& olvex = GameObject::Create("Olvex");
    GameObject& stage = GameObject::Create("Stage");
    stage.GetTransform().SetParent(&olvex.GetTransform());
    EXPECT_TRUE(SystemManager::IsExistSceneNode("Stage"));
    stage.SetActive(false);
    EXPECT_FALSE(SystemManager::IsExistSceneNode("Stage"));
    // Active, but at the root and not under Olvex, so the name alone is not enough.
    GameObject::Create("Stage2");
    EXPECT_FALSE(SystemManager::IsExistSceneNode("Stage2"));
}

TEST_F(SystemManagerTest, TheHeapWindowResetsOnlyAfterStrictlyMoreThanThreeSeconds)
{
    Start();
    // After the first frame both ends are that frame's sample.
    Engine().Frame(0.25f);
    EXPECT_EQ(SystemManager::gcMinUseMemorySize(), SystemManager::gcMaxUseMemorySize());
    // Steps of 0.25 s are exact in binary, so twelve of them after the first frame's start add up
    // to exactly 3.0 and the strict comparison is tested without rounding. They also stay below
    // the clock's maximum step of a third of a second.
    Engine().Frames(10, 0.25f); // 2.75 s in the window

    {
        // Grow the heap by 64 MB for the frame that brings the window to exactly 3.0 s.
        std::vector<char> block(64 << 20, 1);
        Engine().Frame(0.25f);
        // The block has to be alive while the frame takes its sample. Asking for 60 of its 64 MB
        // leaves room for other changes of the heap.
        EXPECT_GE(SystemManager::gcMaxUseMemorySize() - SystemManager::gcMinUseMemorySize(), 60 << 20)
            << "3.0 s must not close the window";
    }
    Engine().Frame(0.25f); // 3.25 s: a new window whose first sample is this frame's
    EXPECT_EQ(SystemManager::gcMinUseMemorySize(), SystemManager::gcMaxUseMemorySize());
}

TEST_F(SystemManagerTest, WithTheTimeScaleAtZeroTheHeapWindowNeverCloses)
{
    Start();
    Engine().Frame();
    // The window is counted in scaled time, so at scale zero its age stops growing however many
    // frames run.
    Platform::Time::SetTimeScale(0.0f);
    {
        std::vector<char> block(64 << 20, 1);
        Engine().Frame();
    }
    // Read after the block has been freed: the maximum keeps the sample taken while it was alive.
    int64_t peak = SystemManager::gcMaxUseMemorySize();
    Engine().Frames(600); // ten seconds of real time
    EXPECT_EQ(SystemManager::gcMaxUseMemorySize(), peak);
    EXPECT_GE(peak - SystemManager::gcMinUseMemorySize(), 60 << 20);
}
