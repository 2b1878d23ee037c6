/*
 * Keeps changed transforms in order while each stores its own slot index, so Drop can null its
 * slot without shifting the others; Take skips those nulls and resets each transform so it can be
 * queued again.
 */
#include "platform/core/objects/TransformChangeQueue.h"

#include "platform/core/objects/Transform.h"

namespace Platform
{

void TransformChangeQueue::Queue(Transform& t)
{
    t.m_queueIndex = static_cast<int>(m_changed.size());
    m_changed.push_back(&t);
}

std::vector<Transform*> TransformChangeQueue::Take()
{
    std::vector<Transform*> out;
    out.reserve(m_changed.size());
    for (Transform* t : m_changed)
        if (t)
        {
            t->m_queued = false;
            t->m_queueIndex = -1;
            // Clears the subtree marks on the way up, since they claim everything below is still
            // queued.
            t->Unmark();
            out.push_back(t);
        }
    m_changed.clear();
    return out;
}

void TransformChangeQueue::Drop(Transform& t)
{
    if (!t.m_queued)
        return;
    m_changed[static_cast<size_t>(t.m_queueIndex)] = nullptr;
    t.m_queued = false;
}

} // namespace Platform
