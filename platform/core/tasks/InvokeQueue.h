#pragma once
#include "platform/core/objects/Handle.h"

#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{

class Component;
struct Clock;

/// Delayed calls of components' invokable methods by name (Component::Invoke),
/// due by game time and run after the frame's tasks, earliest first and in the
/// order asked at equal times. A call whose component is gone is dropped.
class InvokeQueue
{
public:
    /// Calls fall due by `clock`'s game time (the engine's clock outlives the queue).
    explicit InvokeQueue(const Clock& clock);

    /// Calls `method` of `owner` `delay` seconds of game time from now; refused
    /// (logged) when the class lists no invokable method of that name.
    void Schedule(Component& owner, std::string method, float delay);
    /// Drops the owner's pending calls of `method` (every method when empty).
    void Cancel(const Component& owner, std::string_view method);
    /// Whether the owner has a pending call of `method` (any method when empty).
    bool IsPending(const Component& owner, std::string_view method) const;
    /// Runs every call due by now.
    void RunDue();

private:
    struct Pending
    {
        double time;
        uint64_t order;
        Handle<Component> owner;
        std::string method;
        bool operator>(const Pending& o) const { return time != o.time ? time > o.time : order > o.order; }
    };

    const Clock& m_clock;
    std::priority_queue<Pending, std::vector<Pending>, std::greater<>> m_pending;
    uint64_t m_counter = 0;
};

} // namespace Platform
