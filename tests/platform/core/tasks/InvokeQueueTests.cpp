// Delayed calls on their own clock: earliest first, the order asked at equal
// times, cancelling one method or all of them, and calls whose component went.
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/tasks/InvokeQueue.h"
#include "platform/core/time/Clock.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;

namespace
{

std::vector<std::string> g_calls;

class Caller : public Component
{
public:
    std::string name;
    void Ping() { g_calls.push_back(name + ".Ping"); }
    void Pong() { g_calls.push_back(name + ".Pong"); }
    static void Describe(TypeBuilder<Caller>& t)
    {
        t.Invokable("Ping", &Caller::Ping);
        t.Invokable("Pong", &Caller::Pong);
    }
};

Caller& MakeCaller(const std::string& name)
{
    Caller& c = GameObject::Create(name).AddComponent<Caller>();
    c.name = name;
    return c;
}

/// A queue on a clock of its own, and two components to call (their class registered first).
class InvokeQueueTest : public ::testing::Test
{
protected:
    TestSupport::TestEngine engine;
    bool registered = []
    {
        ComponentRegistry::Instance().Add<Caller>("Tests.Caller");
        g_calls.clear();
        return true;
    }();
    Clock clock;
    InvokeQueue queue{clock};
    Caller& a = MakeCaller("a");
    Caller& b = MakeCaller("b");
};

TEST_F(InvokeQueueTest, CallsRunEarliestFirstAndInTheOrderAskedAtEqualTimes)
{
    queue.Schedule(b, "Ping", 0.5f);
    queue.Schedule(a, "Pong", 0.2f);
    queue.Schedule(a, "Ping", 0.5f);
    queue.Schedule(b, "Pong", -3.0f); // a negative delay is now

    queue.RunDue();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.Pong"}));
    clock.time = 0.5;
    queue.RunDue();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.Pong", "a.Pong", "b.Ping", "a.Ping"}));
    EXPECT_FALSE(queue.IsPending(a, ""));
}

TEST_F(InvokeQueueTest, CancellingWithoutANameDropsEveryCallOfThatComponentOnly)
{
    Caller& gone = MakeCaller("gone");
    queue.Schedule(a, "Ping", 1.0f);
    queue.Schedule(a, "Pong", 1.0f);
    queue.Schedule(b, "Ping", 1.0f);
    queue.Schedule(gone, "Ping", 1.0f);
    EXPECT_TRUE(queue.IsPending(a, "Pong"));
    queue.Cancel(a, "Pong");
    EXPECT_TRUE(queue.IsPending(a, "Ping"));
    EXPECT_FALSE(queue.IsPending(a, "Pong"));
    queue.Cancel(a, "");
    EXPECT_FALSE(queue.IsPending(a, ""));
    EXPECT_TRUE(queue.IsPending(b, "Ping"));

    engine->Destroy(gone.GetGameObject());
    engine->CleanUp();
    clock.time = 1.0;
    queue.RunDue();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.Ping"})) << "a call whose component went is dropped";
}

} // namespace
