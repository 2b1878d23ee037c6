/*
 * Runs component methods by name after a delay in game time. Schedule checks the name and pushes
 * an entry onto a heap ordered by due time; RunDue pops what is due and looks the method up again.
 * Cancel and IsPending have to empty the heap or a copy of it, so their cost grows with the
 * pending calls of all owners.
 */
#include "platform/core/tasks/InvokeQueue.h"

#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/engine/CallbackGuard.h"
#include "platform/core/objects/Component.h"
#include "platform/core/runtime/Log.h"
#include "platform/core/time/Clock.h"

#include <algorithm>

namespace Platform
{

InvokeQueue::InvokeQueue(const Clock& clock) : m_clock(clock)
{
}

void InvokeQueue::Schedule(Component& owner, std::string method, float delay)
{
    if (!owner.m_type || owner.m_type->invokables.find(method) == owner.m_type->invokables.end())
    {
        Log::Error("Invoke: " + std::string(owner.TypeName().empty() ? "this component" : owner.TypeName()) +
                   " has no invokable method '" + method + "'; list it with Invokable() in its Describe");
        return;
    }
    // A negative delay counts as zero. The counter settles ties, so calls due at the same time run
    // in the order pushed.
    m_pending.push(
        {m_clock.time + std::max(0.0f, delay), m_counter++, Handle<Component>(owner), std::move(method)});
}

void InvokeQueue::Cancel(const Component& owner, std::string_view method)
{
    // The heap cannot drop entries in the middle: rebuild it without them.
    std::vector<Pending> kept;
    while (!m_pending.empty())
    {
        Pending p = m_pending.top();
        m_pending.pop();
        if (!(p.owner.Id() == owner.Id() && (method.empty() || p.method == method)))
            kept.push_back(std::move(p));
    }
    // Entries keep their order number, so rebuilding does not reorder ties.
    for (Pending& p : kept)
        m_pending.push(std::move(p));
}

bool InvokeQueue::IsPending(const Component& owner, std::string_view method) const
{
    auto copy = m_pending;
    while (!copy.empty())
    {
        const Pending& p = copy.top();
        if (p.owner.Id() == owner.Id() && (method.empty() || p.method == method))
            return true;
        copy.pop();
    }
    return false;
}

void InvokeQueue::RunDue()
{
    // The heap is tested afresh each time round, so a zero-delay call scheduled by an invoked
    // method runs in this same loop.
    while (!m_pending.empty() && m_pending.top().time <= m_clock.time)
    {
        // Copied and popped before the call, because the method may itself schedule or cancel.
        Pending p = m_pending.top();
        m_pending.pop();
        Component* c = p.owner.Get();
        if (!c || c->m_destroyed)
            continue;
        auto it = c->m_type->invokables.find(p.method);
        if (it != c->m_type->invokables.end())
            CallbackGuard::Run(*c, "an invoked method", [&] { it->second(*c); });
    }
}

} // namespace Platform
