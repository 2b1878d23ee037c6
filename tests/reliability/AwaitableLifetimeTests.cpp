// The waits that own something (an operation, a condition) must release it
// exactly once. GCC 12 once freed a store request early this way, and the heap
// corruption surfaced a few dozen rounds into a long headless run.
#include "platform/core/objects/Component.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Platform;

namespace
{
struct StoreRequest : AsyncOperation
{
    int answer = 42;
};

/// Counts copies alive, inside a wait's condition.
struct Tracked
{
    static inline int alive = 0;
    Tracked() { ++alive; }
    Tracked(const Tracked&) { ++alive; }
    ~Tracked() { --alive; }
};

class Waiter : public Component
{
public:
    std::shared_ptr<StoreRequest> request = std::make_shared<StoreRequest>();
    int answer = 0;
    bool resumed = false;

    Task CoAwaitRequest()
    {
        std::shared_ptr<StoreRequest> mine = request;
        co_await WaitForOperation{mine}; // converted to the base pointer inside the wait
        answer = mine->answer;
    }
    Task CoAwaitCondition()
    {
        Tracked tracked;
        // Built outside the co_await expression: GCC 12 also destroys a closure
        // temporary made inside it twice, which no wait can prevent.
        auto condition = [tracked, this] { return request->IsDone(); };
        co_await WaitUntil{condition};
        resumed = true;
    }
};

class AwaitableLifetime : public ::testing::TestWithParam<bool>
{
protected:
    TestSupport::TestEngine engine;
    Waiter& waiter = engine->CreateObject("Waiter").AddComponent<Waiter>();
};
} // namespace

TEST_P(AwaitableLifetime, AnAwaitedOperationKeepsExactlyItsOwnersReferences)
{
    const bool doneBeforeTheWait = GetParam();
    if (doneBeforeTheWait)
        waiter.request->Complete();
    waiter.StartCoroutine(waiter.CoAwaitRequest());
    engine.Frame();
    waiter.request->Complete();
    engine.Frames(2);
    EXPECT_EQ(waiter.answer, 42);
    EXPECT_EQ(waiter.request.use_count(), 1) << "the task and its wait hold no reference once it has ended";
}

TEST_P(AwaitableLifetime, AWaitConditionIsDestroyedOnceWithItsTask)
{
    const bool holdsAtOnce = GetParam();
    Tracked::alive = 0;
    if (holdsAtOnce)
        waiter.request->Complete();
    waiter.StartCoroutine(waiter.CoAwaitCondition());
    engine.Frame();
    waiter.request->Complete();
    engine.Frames(2);
    EXPECT_TRUE(waiter.resumed);
    EXPECT_EQ(Tracked::alive, 0);
}

INSTANTIATE_TEST_SUITE_P(DoneBeforeOrDuringTheWait, AwaitableLifetime, ::testing::Bool());
