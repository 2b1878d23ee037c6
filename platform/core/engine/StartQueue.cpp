#include "platform/core/engine/StartQueue.h"

#include "platform/core/engine/CallbackGuard.h"
#include "platform/core/engine/CallbackLists.h"
#include "platform/core/objects/Component.h"

namespace Platform
{

void StartQueue::Add(Component& c)
{
    if (c.m_started || c.m_pendingStartIndex >= 0)
        return;
    if ((c.m_callbacks & (CB_START | CallbackLists::LISTED_CALLBACKS)) == 0)
    {
        c.m_started = true; // nothing to start and nothing to call per frame
        return;
    }
    c.m_pendingStartIndex = static_cast<int>(m_pending.size());
    m_pending.push_back(&c);
    m_mayRun = true;
}

void StartQueue::Remove(Component& c)
{
    if (c.m_pendingStartIndex < 0)
        return;
    m_pending[static_cast<size_t>(c.m_pendingStartIndex)] = nullptr;
    c.m_pendingStartIndex = -1;
}

void StartQueue::RunQueued(CallbackLists& lists)
{
    // Components on inactive objects wait here for good (a closed panel): without
    // an activation, an enabling or a new component since the last pass, this one
    // would start nobody and keep the list as it is.
    m_mayRun = false;
    // Start may create components that want starting too: loop until the list is settled.
    for (int round = 0; round < 8 && !m_pending.empty(); ++round)
    {
        std::vector<Component*>& batch = m_batch;
        batch.clear();
        batch.swap(m_pending);
        std::vector<Component*>& keep = m_keep;
        keep.clear();
        for (Component* c : batch)
        {
            if (!c)
                continue;
            c->m_pendingStartIndex = -1;
            if (c->m_destroyed || c->m_started)
                continue;
            if (!c->IsActiveAndEnabled())
            {
                keep.push_back(c); // starts once active and enabled
                continue;
            }
            c->m_started = true;
            if (c->m_callbacks & CB_START)
                CallbackGuard::Run(*c, "Start", [&] { c->Start(); });
            if (!c->m_destroyed)
                lists.AddAll(*c);
        }
        for (Component* c : keep)
        {
            if (c->m_pendingStartIndex >= 0 || c->m_started)
                continue;
            c->m_pendingStartIndex = static_cast<int>(m_pending.size());
            m_pending.push_back(c);
        }
        bool anyStartable = false;
        for (Component* c : m_pending)
            if (c && c->IsActiveAndEnabled())
                anyStartable = true;
        if (!anyStartable)
            break;
    }
}

} // namespace Platform
