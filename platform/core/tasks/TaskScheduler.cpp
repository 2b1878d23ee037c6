/*
 * Drives coroutines from their first run to their destruction on behalf of the components that own
 * them. Start files a frame in m_tasks, notes its slot in m_index and runs it at once through
 * ResumeAt; later passes let IsDue decide which suspended frames go on. Ending a task only marks
 * its entry as stopped, so slots stay put while a pass walks them, and Compact drops the marked
 * entries afterwards.
 */
#include "platform/core/tasks/TaskScheduler.h"

#include "platform/core/objects/Component.h"
#include "platform/core/runtime/Log.h"
#include "platform/core/time/Clock.h"

namespace Platform
{

TaskScheduler::TaskScheduler(const Clock& clock) : m_clock(clock)
{
}

TaskScheduler::~TaskScheduler()
{
    Clear();
}

void TaskScheduler::Clear()
{
    for (RunningTask& t : m_tasks)
        if (t.coroutine)
            t.coroutine.destroy();
    m_tasks.clear();
}

TaskHandle TaskScheduler::Start(Component& owner, Task task)
{
    Task::HandleType h = task.Release();
    if (!h)
        return {};
    if (owner.m_destroyed || !owner.GetGameObject().ActiveInHierarchy())
    {
        Log::Warning("a task cannot start on " + std::string(owner.TypeName()) + " of '" + owner.Name() +
                     "': its object is inactive or destroyed");
        // The frame was released from `task` above, so a refusal has to destroy it here or it
        // would leak.
        h.destroy();
        return {};
    }
    uint64_t id = m_nextId++;
    m_index[id] = m_tasks.size();
    m_tasks.push_back({id, Handle<Component>(owner), h});
    // Counted before the first resume, because ResumeAt takes the count down again if the task
    // already finishes in its first part.
    ++owner.m_taskCount;
    ResumeAt(m_tasks.size() - 1); // the first part runs inside the start call
    return TaskHandle(id);
}

bool TaskScheduler::IsRunning(uint64_t id) const
{
    auto it = m_index.find(id);
    if (it == m_index.end())
        return false;
    const RunningTask& t = m_tasks[it->second];
    return !t.stopped && t.coroutine && !t.coroutine.done();
}

void TaskScheduler::ResumeAt(size_t index)
{
    // Copy what we need: resuming may start tasks and grow m_tasks.
    Task::HandleType h = m_tasks[index].coroutine;
    uint64_t id = m_tasks[index].id;
    if (!h || m_tasks[index].stopped)
        return;
    m_tasks[index].executing = true;
    // Clears the wait that just ended; a part that suspends without setting a new one stays at
    // None, which IsDue never accepts.
    h.promise().wait = WaitKind::None;
    h.resume();
    size_t at = m_index[id];
    RunningTask& t = m_tasks[at];
    t.executing = false;
    // A task stopped while it ran was only flagged by Stop, as an executing frame must not be
    // destroyed; that happens here, once resume() has returned.
    if (t.stopped || h.done())
    {
        if (Component* owner = t.owner.Get())
            --owner->m_taskCount;
        h.destroy();
        t.coroutine = {};
        t.stopped = true;
    }
}

void TaskScheduler::Stop(uint64_t id)
{
    auto it = m_index.find(id);
    if (it == m_index.end())
        return;
    RunningTask& t = m_tasks[it->second];
    if (t.stopped || !t.coroutine)
        return;
    t.stopped = true;
    if (!t.executing)
    {
        // A suspended frame can go at once; an executing one goes when it yields.
        if (Component* owner = t.owner.Get())
            --owner->m_taskCount;
        t.coroutine.destroy();
        t.coroutine = {};
    }
}

void TaskScheduler::StopOwnedBy(const Component& owner)
{
    if (owner.m_taskCount == 0)
        return;
    ObjectId ownerId = owner.Id();
    for (RunningTask& t : m_tasks)
        if (!t.stopped && t.owner.Id() == ownerId)
            Stop(t.id);
}

bool TaskScheduler::IsDue(const Task::promise_type& p, WaitKind pass) const
{
    const Clock& c = m_clock;
    switch (p.wait)
    {
    // Frame waits need a later frame than the one they began in: with waitFrame 7 a task stays
    // suspended while frameCount is 7 and goes on at 8.
    case WaitKind::NextFrame:
        return pass == WaitKind::NextFrame && p.waitFrame < c.frameCount;
    case WaitKind::ScaledSeconds:
        return pass == WaitKind::NextFrame && p.waitFrame < c.frameCount && c.time >= p.wakeTime;
    case WaitKind::RealSeconds:
        return pass == WaitKind::NextFrame && p.waitFrame < c.frameCount && c.unscaledTime >= p.wakeTime;
    case WaitKind::OtherTask:
        return pass == WaitKind::NextFrame && !IsRunning(p.awaitedTask);
    case WaitKind::Operation:
        return pass == WaitKind::NextFrame && p.waitFrame < c.frameCount &&
               (!p.operation || p.operation->IsDone());
    case WaitKind::Predicate:
        return pass == WaitKind::NextFrame && p.waitFrame < c.frameCount && (!p.predicate || p.predicate());
    case WaitKind::EndOfFrame:
        return pass == WaitKind::EndOfFrame && p.waitTick < m_tick;
    // Compared by tick because several physics steps can fall within one frame: waitTick 5 is not
    // due in pass 5, but is in a fixed-step pass 6 of the same frame.
    case WaitKind::FixedStep:
        return pass == WaitKind::FixedStep && p.waitTick < m_tick;
    case WaitKind::None:
        return false;
    }
    return false;
}

// Each round can free one more link of a chain whose waiters sit before the tasks they await. If A
// waits on B and B on C, in slots 0 to 2, and C has ended, B resumes and ends in the first round
// and A resumes in the second. Links left after four rounds wait for the next frame pass.
void TaskScheduler::ResumeFramePass()
{
    ResumeWaiting(WaitKind::NextFrame);
    // A task that waited on one that just ended goes on in the same frame.
    for (int round = 0; round < 4; ++round)
    {
        bool any = false;
        for (size_t i = 0; i < m_tasks.size(); ++i)
        {
            RunningTask& t = m_tasks[i];
            if (!t.stopped && t.coroutine && t.coroutine.promise().wait == WaitKind::OtherTask &&
                !IsRunning(t.coroutine.promise().awaitedTask))
            {
                ResumeAt(i);
                any = true;
            }
        }
        if (!any)
            break;
    }
    Compact();
}

void TaskScheduler::ResumeWaiting(WaitKind pass)
{
    ++m_tick;
    size_t count = m_tasks.size(); // tasks started during the pass wait for the next one
    for (size_t i = 0; i < count; ++i)
    {
        RunningTask& t = m_tasks[i];
        if (t.stopped || !t.coroutine)
            continue;
        if (!t.owner)
        {
            Stop(t.id);
            continue;
        }
        if (IsDue(t.coroutine.promise(), pass))
            ResumeAt(i);
    }
    // The frame pass still has its extra rounds to run and compacts after them.
    if (pass != WaitKind::NextFrame)
        Compact();
}

void TaskScheduler::Compact()
{
    size_t out = 0;
    for (size_t i = 0; i < m_tasks.size(); ++i)
    {
        // A stopped task that is still executing keeps its entry, since ResumeAt looks its id up
        // in m_index again once resume() returns.
        if (m_tasks[i].stopped && !m_tasks[i].executing)
        {
            m_index.erase(m_tasks[i].id);
            continue;
        }
        if (out != i)
            m_tasks[out] = m_tasks[i];
        m_index[m_tasks[out].id] = out;
        ++out;
    }
    m_tasks.resize(out);
}

} // namespace Platform
