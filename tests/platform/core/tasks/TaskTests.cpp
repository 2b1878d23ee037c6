/*
 * Checks how coroutine tasks started by a component are resumed, stopped and ended. Each task
 * writes to its component's log when it gets past a wait, and tests run a counted number of frames
 * before reading that log. A task's first part runs inside StartCoroutine, and each co_await hands
 * control back until the engine finds the wait over. Invoke, which calls a method by name after a
 * delay, is covered at the end.
 */
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/engine/Engine.h"
#include "platform/core/time/Time.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;

namespace
{
class Worker : public Component
{
public:
    std::vector<std::string> log;

    Task Co_Steps()
    {
        log.push_back("first part");
        co_await WaitForNextFrame{};
        log.push_back("frame " + std::to_string(Time::FrameCount()));
        co_await WaitForSeconds{0.5f};
        log.push_back("after seconds");
    }

    Task Co_Forever()
    {
        // Has no end of its own, so it stops only when its handle is stopped or its owner is
        // deactivated or destroyed.
        for (;;)
        {
            co_await WaitForNextFrame{};
            log.push_back("tick");
        }
    }

    Task Co_Realtime()
    {
        co_await WaitForSecondsRealtime{0.25f};
        log.push_back("real");
    }

    Task Co_Fixed()
    {
        co_await WaitForFixedUpdate{};
        log.push_back("fixed " + std::to_string(Time::FrameCount()));
    }

    Task Co_Child()
    {
        co_await WaitForNextFrame{};
        co_await WaitForNextFrame{};
        log.push_back("child done");
    }

    Task Co_Parent()
    {
        // Starts the child as a task in its own right and waits on the handle it gets back.
        co_await StartCoroutine(Co_Child());
        log.push_back("parent resumed");
    }

    Task Co_Operation(AsyncOperationPtr op)
    {
        co_await WaitForOperation{op};
        log.push_back("operation done");
    }

    Task Co_Throws()
    {
        co_await WaitForNextFrame{};
        throw std::runtime_error("boom");
    }

    int respawned = 0;
    void Respawn() { ++respawned; }
    // Makes the method callable by name; this takes effect once the class is added to the
    // registry.
    static void Describe(TypeBuilder<Worker>& t) { t.Invokable("Respawn", &Worker::Respawn); }
};
} // namespace

TEST(Tasks, FirstPartRunsInsideStartAndTheRestInLaterFrames)
{
    TestSupport::TestEngine engine;
    auto& w = engine->CreateObject("w").AddComponent<Worker>();
    TaskHandle h = w.StartCoroutine(w.Co_Steps());
    ASSERT_EQ(w.log, std::vector<std::string>{"first part"});
    EXPECT_TRUE(h.IsRunning());
    engine.Frame();
    ASSERT_EQ(w.log.size(), 2u);
    EXPECT_EQ(w.log[1], "frame 1");
    // The half second starts in frame 1, where the task began that wait. 29 more frames give 0.483
    // s, and two more give 0.517 s.
    engine.Frames(29);
    EXPECT_EQ(w.log.size(), 2u) << "0.483 s is not yet 0.5 s";
    engine.Frames(2);
    EXPECT_EQ(w.log.back(), "after seconds");
    EXPECT_FALSE(h.IsRunning());
}

TEST(Tasks, StoppingByHandleEndsTheTask)
{
    TestSupport::TestEngine engine;
    auto& w = engine->CreateObject("w").AddComponent<Worker>();
    TaskHandle h = w.StartCoroutine(w.Co_Forever());
    engine.Frames(2);
    w.StopCoroutine(h);
    EXPECT_FALSE(h.IsRunning());
    engine.Frames(3);
    // The two entries come from the two frames before the stop; the three frames after it add
    // none.
    EXPECT_EQ(w.log.size(), 2u);
}

TEST(Tasks, DeactivatingOrDestroyingTheOwnerEndsItsTasks)
{
    TestSupport::TestEngine engine;
    auto& a = engine->CreateObject("a").AddComponent<Worker>();
    auto& b = engine->CreateObject("b").AddComponent<Worker>();
    TaskHandle ha = a.StartCoroutine(a.Co_Forever());
    TaskHandle hb = b.StartCoroutine(b.Co_Forever());
    engine.Frame();
    a.GetGameObject().SetActive(false);
    engine->Destroy(b.GetGameObject());
    engine.Frame();
    EXPECT_FALSE(ha.IsRunning());
    EXPECT_FALSE(hb.IsRunning());
    // Reactivating the object must not revive the task. The single entry in the log is from the
    // first frame.
    a.GetGameObject().SetActive(true);
    engine.Frames(2);
    EXPECT_EQ(a.log.size(), 1u) << "a deactivated task does not come back";
}

TEST(Tasks, RealTimeWaitsIgnoreTheTimeScale)
{
    TestSupport::TestEngine engine;
    auto& w = engine->CreateObject("w").AddComponent<Worker>();
    Time::SetTimeScale(0.0f);
    w.StartCoroutine(w.Co_Realtime());
    // With the scale at 0 game time stands still, but real time goes on: 14 frames make 0.233 s,
    // short of 0.25 s, and 16 make 0.267 s.
    engine.Frames(14);
    EXPECT_TRUE(w.log.empty());
    engine.Frames(2);
    EXPECT_EQ(w.log, std::vector<std::string>{"real"});
}

TEST(Tasks, FixedStepWaitResumesAfterThePhysicsStep)
{
    TestSupport::TestEngine engine;
    auto& w = engine->CreateObject("w").AddComponent<Worker>();
    w.StartCoroutine(w.Co_Fixed());
    engine.Frame(0.01f); // no physics step in this frame
    EXPECT_TRUE(w.log.empty());
    engine.Frame(0.01f); // the clock reaches 0.02 s: one step
    // The frame number shows that the task slept through frame 1, which had no physics step, and
    // resumed in frame 2.
    EXPECT_EQ(w.log, std::vector<std::string>{"fixed 2"});
}

TEST(Tasks, WaitingOnAnotherTaskResumesWhenItEnds)
{
    TestSupport::TestEngine engine;
    auto& w = engine->CreateObject("w").AddComponent<Worker>();
    TaskHandle parent = w.StartCoroutine(w.Co_Parent());
    engine.Frame();
    EXPECT_TRUE(w.log.empty());
    engine.Frame();
    // The child needs two frames, and the parent resumes in the same frame the child ends, not one
    // later.
    EXPECT_EQ(w.log, (std::vector<std::string>{"child done", "parent resumed"}));
    EXPECT_FALSE(parent.IsRunning());
}

TEST(Tasks, WaitingOnAnOperationResumesInTheFrameItIsDone)
{
    TestSupport::TestEngine engine;
    auto& w = engine->CreateObject("w").AddComponent<Worker>();
    auto op = std::make_shared<AsyncOperation>();
    w.StartCoroutine(w.Co_Operation(op));
    engine.Frames(3);
    EXPECT_TRUE(w.log.empty());
    op->Complete();
    engine.Frame();
    EXPECT_EQ(w.log, std::vector<std::string>{"operation done"});
}

TEST(Tasks, AnErrorInsideATaskEndsOnlyThatTaskAndIsLogged)
{
    TestSupport::TestEngine engine;
    LogCapture log;
    auto& w = engine->CreateObject("w").AddComponent<Worker>();
    TaskHandle bad = w.StartCoroutine(w.Co_Throws());
    // Started after the failing task, so it also shows that the error does not keep later tasks
    // from being resumed.
    TaskHandle good = w.StartCoroutine(w.Co_Forever());
    engine.Frames(2);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_TRUE(good.IsRunning());
    EXPECT_EQ(log.Count(LogLevel::Error, "boom"), 1);
}

TEST(Tasks, InvokeCallsTheMethodByNameAfterTheDelay)
{
    TestSupport::TestEngine engine;
    // Invoke finds the method through the description of the registered class, so the class is
    // added before the component is made.
    ComponentRegistry::Instance().Add<Worker>("Tests.Worker");
    LogCapture log;
    auto& w = engine->CreateObject("w").AddComponent<Worker>();
    w.Invoke("Respawn", 0.1f);
    EXPECT_TRUE(w.IsInvoking("Respawn"));
    // Five frames are 0.083 s, before the 0.1 s delay; seven are 0.117 s, after it.
    engine.Frames(5);
    EXPECT_EQ(w.respawned, 0);
    engine.Frames(2);
    EXPECT_EQ(w.respawned, 1);
    w.Invoke("Respawn", 0.1f);
    w.CancelInvoke("Respawn");
    engine.Frames(10);
    EXPECT_EQ(w.respawned, 1);
    w.Invoke("NoSuchMethod", 0.0f);
    // No frame runs in between, so an unknown name is reported by Invoke itself and not when the
    // call would be due.
    EXPECT_EQ(log.Count(LogLevel::Error, "NoSuchMethod"), 1);
}
