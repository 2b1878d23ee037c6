/*
 * Manages ownership of coroutine frames and notes what each suspended task is waiting for. Each
 * await_suspend has Record store the kind, frame and tick in the promise, then adds any detail
 * that kind needs, such as a wake time. Nothing here resumes a task. Record uses the current
 * engine unasked, so waits need a running one.
 */
#include "platform/core/tasks/Task.h"

#include "platform/core/engine/CallbackGuard.h"
#include "platform/core/engine/Engine.h"

namespace Platform
{

void Task::promise_type::unhandled_exception()
{
    // An error inside a task ends that task only; the component stays in service.
    CallbackGuard::LogTaskFailure();
}

Task& Task::operator=(Task&& other) noexcept
{
    // Moving onto itself would otherwise destroy the frame it is about to keep.
    if (this != &other)
    {
        if (m_handle)
            m_handle.destroy();
        m_handle = other.m_handle;
        other.m_handle = {};
    }
    return *this;
}

Task::~Task()
{
    // A finished coroutine stays suspended at its end, so its frame must be destroyed explicitly
    // too.
    if (m_handle)
        m_handle.destroy();
}

Task::HandleType Task::Release()
{
    // From here on the caller must destroy the frame.
    HandleType h = m_handle;
    m_handle = {};
    return h;
}

bool TaskHandle::IsRunning() const
{
    return m_id != 0 && Engine::Exists() && Engine::Current().Tasks().IsRunning(m_id);
}

namespace
{
void Record(Task::HandleType h, WaitKind kind)
{
    Task::promise_type& p = h.promise();
    // Details of earlier waits stay in the promise, so only those matching this kind are current.
    p.wait = kind;
    Engine& engine = Engine::Current();
    p.waitFrame = engine.GetClock().frameCount;
    p.waitTick = engine.Tasks().CurrentTick();
}
} // namespace

void TaskHandle::await_suspend(Task::HandleType h) const
{
    Record(h, WaitKind::OtherTask);
    h.promise().awaitedTask = m_id;
}

void WaitForNextFrame::await_suspend(Task::HandleType h) const
{
    Record(h, WaitKind::NextFrame);
}

void WaitForEndOfFrame::await_suspend(Task::HandleType h) const
{
    Record(h, WaitKind::EndOfFrame);
}

void WaitForSeconds::await_suspend(Task::HandleType h) const
{
    Record(h, WaitKind::ScaledSeconds);
    // At time 12, waiting 0.5 seconds gives a wake time of 12.5.
    h.promise().wakeTime = Engine::Current().GetClock().time + seconds;
}

void WaitForSecondsRealtime::await_suspend(Task::HandleType h) const
{
    Record(h, WaitKind::RealSeconds);
    h.promise().wakeTime = Engine::Current().GetClock().unscaledTime + seconds;
}

void WaitForFixedUpdate::await_suspend(Task::HandleType h) const
{
    Record(h, WaitKind::FixedStep);
}

void WaitForOperation::await_suspend(Task::HandleType h) const
{
    Record(h, WaitKind::Operation);
    // The shared pointer keeps the operation alive during the wait.
    h.promise().operation = operation;
}

void WaitUntil::await_suspend(Task::HandleType h) const
{
    Record(h, WaitKind::Predicate);
    h.promise().predicate = condition;
}

} // namespace Platform
