#pragma once
#include <vector>

namespace Platform
{

class CallbackLists;
class Component;

/// Components that have woken and wait for their Start: it runs before the
/// first frame or physics step they take part in, once they are enabled on an
/// active object. A started component joins the callback lists.
class StartQueue
{
public:
    /// Queues a woken component (one with nothing to start and nothing per frame counts as started).
    void Add(Component& c);
    /// Drops a queued component (it is being destroyed).
    void Remove(Component& c);
    /// Something may have become ready to start (an activation, an enabling).
    void NoteStartable() { m_mayRun = true; }
    /// Starts every queued component that is enabled on an active object, and
    /// those their Start queues in turn. Costs nothing while all of them wait.
    void Run(CallbackLists& lists)
    {
        if (m_mayRun)
            RunQueued(lists);
    }

private:
    void RunQueued(CallbackLists& lists);

    std::vector<Component*> m_pending; ///< nulls where components left
    std::vector<Component*> m_batch;   ///< scratch of RunQueued
    std::vector<Component*> m_keep;
    /// False while every pending component is known to wait for activation: the pass is skipped.
    bool m_mayRun = true;
};

} // namespace Platform
