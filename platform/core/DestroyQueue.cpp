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
    m_requests.push_back({m_clock.time + std::max(0.0f, delay), target, isComponent});
}

bool DestroyQueue::TakeDue(std::vector<Request>& due)
{
    due.clear();
    std::vector<Request> later;
    for (const Request& r : m_requests)
        (r.time <= m_clock.time ? due : later).push_back(r);
    if (due.empty())
        return false;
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
