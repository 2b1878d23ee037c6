// An error thrown out of game code ends that callback or task only: one log
// line in one form, and the component goes on being called.
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/engine/Engine.h"
#include "platform/core/runtime/Log.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace Platform;

namespace
{
/// Throws from its first-frame and per-frame steps while `failing` is set, and counts the calls.
class Jammed : public Component
{
public:
    bool failing = true;
    int updates = 0;
    void Start() override { throw std::runtime_error("not wired"); }
    void Update() override
    {
        ++updates;
        if (failing)
            throw std::runtime_error("blade jammed");
    }

    Task Co_Fails()
    {
        co_await WaitForNextFrame{};
        throw std::runtime_error("lost its target");
    }
    Task Co_FailsOddly()
    {
        co_await WaitForNextFrame{};
        throw 7; // not a std::exception
    }
};
} // namespace

TEST(CallbackGuard, AThrowingCallbackIsLoggedWithItsTypeAndObjectAndIsCalledAgainNextFrame)
{
    ComponentRegistry::Instance().Add<Jammed>("Tests.Jammed");
    TestSupport::TestEngine engine;
    Jammed& jammed = engine->CreateObject("Mower").AddComponent<Jammed>();
    LogCapture log;
    engine.Frames(3);
    EXPECT_EQ(log.Count(LogLevel::Error, "Start of Tests.Jammed on 'Mower' failed: not wired"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "a callback of Tests.Jammed on 'Mower' failed: blade jammed"), 3);
    EXPECT_EQ(jammed.updates, 3);
    jammed.failing = false;
    log.Clear();
    engine.Frame();
    EXPECT_EQ(jammed.updates, 4);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(CallbackGuard, AThrowingTaskEndsAloneAndSaysWhyWhenItCan)
{
    ComponentRegistry::Instance().Add<Jammed>("Tests.Jammed");
    TestSupport::TestEngine engine;
    Jammed& jammed = engine->CreateObject("Mower").AddComponent<Jammed>();
    jammed.failing = false;
    TaskHandle plain = jammed.StartCoroutine(jammed.Co_Fails());
    TaskHandle odd = jammed.StartCoroutine(jammed.Co_FailsOddly());
    LogCapture log;
    engine.Frames(2);
    EXPECT_EQ(log.Count(LogLevel::Error, "a task ended with an error: lost its target"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "a task ended with an unknown error"), 1);
    EXPECT_FALSE(plain.IsRunning());
    EXPECT_FALSE(odd.IsRunning());
    EXPECT_EQ(jammed.updates, 2) << "the component stays in service";
}
