#pragma once
#include "platform/core/objects/Handle.h"
#include "platform/core/tasks/Task.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Platform
{

class Component;
struct Clock;

/// Runs the tasks (coroutines) that components start. Each task belongs to a
/// component and ends with it; a suspended task resumes in the pass its wait
/// names (a frame after Update, a physics step, the end of the frame), once
/// the wait is over by the clock. Ids are never reused, so a TaskHandle of an
/// ended task reads not running.
class TaskScheduler
{
public:
    /// Waits end by `clock` (the engine's clock outlives the scheduler).
    explicit TaskScheduler(const Clock& clock);
    /// Destroys the frames of the tasks still held.
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    /// Starts `task` for `owner` and runs its first part now; refused (logged)
    /// when the owner is destroyed or its object inactive.
    TaskHandle Start(Component& owner, Task task);
    /// Stops the task; an executing one ends when it next suspends.
    void Stop(uint64_t id);
    /// Stops every task of `owner` (deactivation, destruction, StopAllCoroutines).
    void StopOwnedBy(const Component& owner);
    /// Whether the task exists and has not finished.
    bool IsRunning(uint64_t id) const;
    /// Tasks held, including those stopped since the last pass (leak checks).
    size_t Count() const { return m_tasks.size(); }
    /// Counts resume passes; waits compare against it so a wait begun inside a pass never ends in it.
    uint64_t CurrentTick() const { return m_tick; }

    /// The pass after Update: frame and seconds waits, operations, conditions,
    /// and tasks whose awaited task ended in this pass.
    void ResumeFramePass();
    /// The pass of `pass` (WaitKind::FixedStep after a physics step, WaitKind::EndOfFrame).
    void ResumeWaiting(WaitKind pass);
    /// Destroys every task's frame without resuming it (engine shutdown).
    void Clear();

private:
    struct RunningTask
    {
        uint64_t id;
        Handle<Component> owner;
        Task::HandleType coroutine;
        bool executing = false;
        bool stopped = false;
    };

    bool IsDue(const Task::promise_type& p, WaitKind pass) const;
    void ResumeAt(size_t index);
    void Compact();

    const Clock& m_clock;
    std::vector<RunningTask> m_tasks;
    std::unordered_map<uint64_t, size_t> m_index;
    uint64_t m_nextId = 1;
    uint64_t m_tick = 0;
};

} // namespace Platform
