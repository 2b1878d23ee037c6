#pragma once
#include "platform/core/tasks/Coroutine.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace Platform
{

/// State of an asynchronous operation that a task can wait on (a scene load,
/// a resource load, a store request). Done once, never undone.
class AsyncOperation
{
public:
    bool IsDone() const { return m_done; }
    float Progress() const { return m_done ? 1.0f : m_progress; }
    /// Marks the operation finished; tasks waiting on it resume at their next check.
    void Complete() { m_done = true; }
    void SetProgress(float p) { m_progress = p; }

private:
    bool m_done = false;
    float m_progress = 0.0f;
};
using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

enum class WaitKind : uint8_t
{
    None,
    NextFrame,
    EndOfFrame,
    ScaledSeconds,
    RealSeconds,
    FixedStep,
    OtherTask,
    Operation,
    Predicate,
};

/// A resumable task (a coroutine). Return it from a member function and hand it
/// to Component::StartCoroutine, which runs its first part at once.
/// Inside, `co_await` one of the waits below.
class Task
{
public:
    struct promise_type
    {
        WaitKind wait = WaitKind::None;
        uint64_t waitFrame = 0;   ///< frame in which the task suspended
        uint64_t waitTick = 0;    ///< resume pass that was current when it suspended
        double wakeTime = 0.0;    ///< for the seconds waits
        uint64_t awaitedTask = 0; ///< for waits on another task
        AsyncOperationPtr operation;
        std::function<bool()> predicate;

        Task get_return_object() { return Task{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using HandleType = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(HandleType h) : m_handle(h) {}
    Task(Task&& other) noexcept : m_handle(other.m_handle) { other.m_handle = {}; }
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    /// Gives up ownership of the coroutine (the scheduler takes it).
    HandleType Release();

private:
    HandleType m_handle{};
};

/// Identifies a started task; reads not running once it has ended or been stopped.
class TaskHandle
{
public:
    TaskHandle() = default;
    explicit TaskHandle(uint64_t id) : m_id(id) {}
    /// True while the task exists and has not finished.
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    uint64_t Id() const { return m_id; }
    void Reset() { m_id = 0; }
    bool operator==(const TaskHandle&) const = default;

    // Waiting on a task: `co_await handle;` resumes once it has ended.
    bool await_ready() const { return !IsRunning(); }
    void await_suspend(Task::HandleType h) const;
    void await_resume() const {}

private:
    uint64_t m_id = 0;
};

/// Resumes in the next frame, after Update.
struct WaitForNextFrame
{
    bool await_ready() const { return false; }
    void await_suspend(Task::HandleType h) const;
    void await_resume() const {}
};

/// Resumes at the end of the frame (after rendering and GUI); a wait started in
/// the end-of-frame phase resumes at the end of the following frame.
struct WaitForEndOfFrame
{
    bool await_ready() const { return false; }
    void await_suspend(Task::HandleType h) const;
    void await_resume() const {}
};

/// Resumes after `seconds` of scaled game time (in a later frame, after Update).
struct WaitForSeconds
{
    float seconds;
    bool await_ready() const { return false; }
    void await_suspend(Task::HandleType h) const;
    void await_resume() const {}
};

/// Resumes after `seconds` of unscaled time.
struct WaitForSecondsRealtime
{
    float seconds;
    bool await_ready() const { return false; }
    void await_suspend(Task::HandleType h) const;
    void await_resume() const {}
};

/// Resumes after the next physics step (after its trigger reports).
struct WaitForFixedUpdate
{
    bool await_ready() const { return false; }
    void await_suspend(Task::HandleType h) const;
    void await_resume() const {}
};

// The two waits below own something, so they have constructors: GCC 12
// destroys an aggregate temporary twice when it is initialised inside a
// co_await expression (a shared_ptr would lose a reference, a std::function be
// freed twice). Waits that hold only plain values may stay aggregates. The
// same compiler fault hits a lambda written inside the co_await expression if
// it captures by value something with a destructor: name it first
// (`auto ready = [s] {...}; co_await WaitUntil{ready};`).

/// Resumes in the first frame in which the operation is done.
struct WaitForOperation
{
    WaitForOperation(AsyncOperationPtr op) : operation(std::move(op)) {}
    AsyncOperationPtr operation;
    bool await_ready() const { return !operation || operation->IsDone(); }
    void await_suspend(Task::HandleType h) const;
    void await_resume() const {}
};

/// Resumes in the first frame (after Update) in which `condition` holds.
struct WaitUntil
{
    WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Task::HandleType h) const;
    void await_resume() const {}
};

} // namespace Platform
