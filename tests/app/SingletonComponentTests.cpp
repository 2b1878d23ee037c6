/*
 * Exercises the singleton base through three small components that differ in their first-frame
 * step: one inherits it, one replaces it without calling the base, and one calls the base late
 * from a coroutine. Each test builds its own engine before it creates objects, then steps frames
 * by hand, because duplicates are removed and readiness is reached only as frames run. The lookup
 * is checked for what it returns and logs when nothing is active.
 */
#include "app/SingletonComponent.h"
#include "platform/core/data/ComponentRegistry.h"
#include "platform/scene/Assets.h"
#include "platform/scene/SceneManager.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace TestGame
{
class Director : public BaseSystem::SingletonComponent<Director>
{
};

class Builder : public BaseSystem::SingletonComponent<Builder>
{
public:
    void Start() override {} // its own first-frame step, never calling the base: never ready
};

class Finisher : public BaseSystem::SingletonComponent<Finisher>
{
public:
    void Start() override { StartCoroutine(Co_Build()); }
    Task Co_Build()
    {
        // Start() runs in the first frame, so two waits put the base call in the third.
        co_await WaitForNextFrame{};
        co_await WaitForNextFrame{};
        // The call is qualified to reach the base step; a plain Start() would run the override
        // above and launch the coroutine again.
        SingletonComponent<Finisher>::Start(); // ready once the work is done
    }
};
} // namespace TestGame

using TestGame::Builder;
using TestGame::Director;
using TestGame::Finisher;

TEST(SingletonComponent, TheFirstCreatedIsRegisteredAndADuplicateRemovesOnlyItself)
{
    TestSupport::TestEngine engine;
    GameObject& first = engine->CreateObject("first");
    Director& a = first.AddComponent<Director>();
    GameObject& second = engine->CreateObject("second");
    // Held by handle because the component is expected to be destroyed in the next frame: a handle
    // then tests false, while a reference would dangle.
    Handle<Director> b(second.AddComponent<Director>());
    LogCapture log;
    engine.Frame();
    EXPECT_EQ(Director::Instance(), &a);
    EXPECT_FALSE(b) << "the duplicate component is destroyed";
    EXPECT_NE(GameObject::Find("second"), nullptr) << "its object stays";
    EXPECT_EQ(log.Lines().size(), 0u) << "silently";
}

TEST(SingletonComponent, NoActiveInstanceLogsTheQualifiedNameOncePerTypeAndScene)
{
    TestSupport::TestEngine engine;
    Assets::SetRoot(std::string(PELLORA_TEST_DATA_DIR) + "/scene_flow_assets");
    GameObject& holder = engine->CreateObject("holder");
    // Keeps this inactive Director through the scene load below, so the second half repeats the
    // same situation in a new scene.
    holder.DontDestroyOnLoad();
    holder.SetActive(false);
    holder.AddComponent<Director>(); // on an inactive object: never created, never found
    LogCapture log;
    // Callers ask every frame while they wait: the search runs each time, the line is said once.
    for (int frame = 0; frame < 100; ++frame)
        EXPECT_EQ(Director::Instance(), nullptr);
    EXPECT_EQ(Finisher::Instance(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "TestGame.Director をアタッチしているSceneNodeはありません"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "TestGame.Finisher をアタッチしているSceneNodeはありません"), 1);
    // Two lines in all after 101 lookups; the assertion also guards the index used next.
    ASSERT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(log.Lines()[0].text, "TestGame.Director をアタッチしているSceneNodeはありません");

    ASSERT_TRUE(SceneManager::LoadSceneImmediately("First"));
    EXPECT_EQ(Director::Instance(), nullptr);
    EXPECT_EQ(Director::Instance(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "TestGame.Director"), 2) << "said again once in the new scene";
    Assets::SetRoot(PELLORA_ASSET_DIR);
}

TEST(SingletonComponent, RegisteredNameFromTheRegistryIsUsedInTheError)
{
    TestSupport::TestEngine engine;
    // The registered name takes the place of the qualified class name, TestGame.Builder.
    ComponentRegistry::Instance().Add<Builder>("Pellora.BreakObjectManager");
    LogCapture log;
    EXPECT_EQ(Builder::Instance(), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Pellora.BreakObjectManager をアタッチしているSceneNodeはありません");
}

TEST(SingletonComponent, AfterASceneReloadInstanceIsTheNewScenesComponent)
{
    TestSupport::TestEngine engine;
    Handle<Director> old(engine->CreateObject("d").AddComponent<Director>());
    engine.Frame();
    ASSERT_EQ(Director::Instance(), old.Get());
    engine->DestroySceneObjects();
    // No frame runs before the lookup, so the new component has to be found without its
    // first-frame step.
    Director& fresh = engine->CreateObject("d").AddComponent<Director>();
    EXPECT_FALSE(old);
    EXPECT_EQ(Director::Instance(), &fresh);
}

TEST(SingletonComponent, ReadinessFollowsTheBaseFirstFrameStep)
{
    TestSupport::TestEngine engine;
    Director& d = engine->CreateObject("d").AddComponent<Director>();
    Builder& b = engine->CreateObject("b").AddComponent<Builder>();
    Finisher& f = engine->CreateObject("f").AddComponent<Finisher>();
    EXPECT_FALSE(d.IsReady());
    engine.Frame();
    EXPECT_TRUE(d.IsReady());
    EXPECT_FALSE(f.IsReady());
    engine.Frame();
    EXPECT_FALSE(f.IsReady());
    engine.Frame();
    EXPECT_TRUE(f.IsReady());
    engine.Frames(10);
    EXPECT_FALSE(b.IsReady()) << "an own first-frame step that skips the base never becomes ready";
}
