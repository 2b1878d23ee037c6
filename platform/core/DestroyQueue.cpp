/*
 * Holds destroy requests, each stamped with the clock time at which it falls due. TakeDue moves
 * the due ones into the caller's list and DropGone discards those whose target no longer exists;
 * nothing is destroyed here.
 */
#include "platform/core/DestroyQueue.h"

#include "platform/core/Clock.h"

#include <algorithm>

namespace Platform
{

DestroyQueue::DestroyQueue(const Clock& clock) : m_clock(clock)
{
}

void DestroyQueue::Add(ObjectId target, bool isComponent, float delay)
{
    // The stored time is absolute: a delay of 2 added at time 10 falls due at 12. A negative delay
    // counts as 0.
    m_requests.push_back({m_clock.time + std::max(0.0f, delay), target, isComponent});
}

bool DestroyQueue::TakeDue(std::vector<Request>& due)
{
    due.clear();
    const auto isDue = [this](const Request& r) { return r.time <= m_clock.time; };
    // Most calls find nothing due (effects wait out their lifetime): look before splitting the list.
    if (std::none_of(m_requests.begin(), m_requests.end(), isDue))
        return false;
    std::vector<Request> later;
    for (const Request& r : m_requests)
        (isDue(r) ? due : later).push_back(r);
    // Both lists keep the order in which the requests were added.
    m_requests.swap(later);
    return true;
}

void DestroyQueue::DropGone()
{
    m_requests.erase(std::remove_if(m_requests.begin(), m_requests.end(),
                                    [](const Request& r) { return !ObjectTable::Find(r.target); }),
                     m_requests.end());
}

} // namespace Platform
