// Destruction requests on their own clock: what is due comes out in the order
// asked, what is not stays, and requests whose target went are dropped.
#include "platform/core/objects/DestroyQueue.h"
#include "platform/core/time/Clock.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Platform;

namespace
{

// Reduces requests to their target ids, so a test can compare both content and order in one check.
std::vector<ObjectId> Targets(const std::vector<DestroyQueue::Request>& requests)
{
    std::vector<ObjectId> out;
    for (const DestroyQueue::Request& r : requests)
        out.push_back(r.target);
    return out;
}

TEST(DestroyQueue, DueRequestsComeOutInTheOrderAskedAndLaterOnesWait)
{
    TestSupport::TestEngine engine;
    Clock clock;
    // The queue reads this local clock and not the engine's, so time moves only where the test
    // writes to it.
    DestroyQueue queue(clock);
    ObjectId a = GameObject::Create("a").Id();
    ObjectId b = GameObject::Create("b").Id();
    ObjectId c = GameObject::Create("c").Id();
    queue.Add(a, false, 2.0f);
    queue.Add(b, false, 0.0f);
    // A negative delay counts as due now, like zero. It comes out after b because b was asked for
    // first.
    queue.Add(c, true, -1.0f);

    std::vector<DestroyQueue::Request> due;
    ASSERT_TRUE(queue.TakeDue(due));
    EXPECT_EQ(Targets(due), (std::vector<ObjectId>{b, c}));
    EXPECT_TRUE(due[1].isComponent);
    EXPECT_FALSE(queue.TakeDue(due)) << "the delayed one is not due yet";
    EXPECT_FALSE(queue.Empty());
    clock.time = 2.0;
    // A request is due when the clock reaches its time exactly; it need not pass it.
    ASSERT_TRUE(queue.TakeDue(due));
    EXPECT_EQ(Targets(due), (std::vector<ObjectId>{a}));
    EXPECT_TRUE(queue.Empty());
}

TEST(DestroyQueue, ASoonerRequestAfterALaterOneIsDueOnTime)
{
    TestSupport::TestEngine engine;
    Clock clock;
    DestroyQueue queue(clock);
    ObjectId late = GameObject::Create("late").Id();
    ObjectId soon = GameObject::Create("soon").Id();
    queue.Add(late, false, 5.0f);
    std::vector<DestroyQueue::Request> due;
    EXPECT_FALSE(queue.TakeDue(due));
    // Arrives after the queue has already found nothing due. The new request must bring the next
    // due time forward from 5 to 1.
    queue.Add(soon, false, 1.0f);
    clock.time = 1.0;
    ASSERT_TRUE(queue.TakeDue(due));
    EXPECT_EQ(Targets(due), (std::vector<ObjectId>{soon}));
    clock.time = 4.0;
    // The delay runs from the moment of asking, at time 0, so the late request is still due at 5.
    EXPECT_FALSE(queue.TakeDue(due));
    clock.time = 5.0;
    ASSERT_TRUE(queue.TakeDue(due));
    EXPECT_EQ(Targets(due), (std::vector<ObjectId>{late}));
}

TEST(DestroyQueue, RequestsForTargetsThatWentAreDropped)
{
    TestSupport::TestEngine engine;
    Clock clock;
    DestroyQueue queue(clock);
    GameObject& kept = GameObject::Create("kept");
    GameObject& gone = GameObject::Create("gone");
    queue.Add(gone.Id(), false, 5.0f);
    queue.Add(kept.Id(), false, 5.0f);
    engine->Destroy(gone);
    // The target has to be really gone before DropGone runs, as Destroy alone only asks for it.
    engine->CleanUp();
    queue.DropGone();
    clock.time = 5.0;
    std::vector<DestroyQueue::Request> due;
    ASSERT_TRUE(queue.TakeDue(due));
    // Both requests were due at 5, so the missing one was dropped and is not merely waiting.
    EXPECT_EQ(Targets(due), (std::vector<ObjectId>{kept.Id()}));
}

} // namespace
