#include "platform/core/objects/DestroyQueue.h"

#include "platform/core/time/Clock.h"

#include <algorithm>
#include <limits>

namespace Platform
{

DestroyQueue::DestroyQueue(const Clock& clock) : m_clock(clock)
{
}

void DestroyQueue::Add(ObjectId target, bool isComponent, float delay)
{
    m_requests.push_back({m_clock.time + std::max(0.0f, delay), target, isComponent});
    m_earliest = std::min(m_earliest, m_requests.back().time);
}

bool DestroyQueue::TakeDue(std::vector<Request>& due)
{
    due.clear();
    // Most calls find nothing due (effects wait out their lifetime): the earliest time says so at once.
    if (m_requests.empty() || m_earliest > m_clock.time)
        return false;
    // The ones not due close up in place, in their order: no second list is built every time.
    m_earliest = std::numeric_limits<double>::infinity();
    size_t kept = 0;
    for (size_t i = 0; i < m_requests.size(); ++i)
    {
        const Request r = m_requests[i];
        if (r.time <= m_clock.time)
            due.push_back(r);
        else
        {
            m_requests[kept++] = r;
            m_earliest = std::min(m_earliest, r.time);
        }
    }
    m_requests.resize(kept);
    return !due.empty(); // none when the earliest was a request dropped since
}

void DestroyQueue::DropGone()
{
    m_requests.erase(std::remove_if(m_requests.begin(), m_requests.end(),
                                    [](const Request& r) { return !ObjectTable::Find(r.target); }),
                     m_requests.end());
}

} // namespace Platform
