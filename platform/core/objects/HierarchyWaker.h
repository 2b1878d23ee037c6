#pragma once
#include "platform/core/objects/Component.h"
#include "platform/core/objects/Handle.h"

#include <cstddef>
#include <vector>

namespace Platform
{

class GameObject;

/// Wakes a hierarchy built in one go (a scene file, a template copy): while
/// held, a component added to an object does not wake at once, so the builder
/// can fill every field and link every reference first and then wake the whole
/// hierarchy in one pre-order pass.
class HierarchyWaker
{
public:
    /// Holds new components back from waking; holds nest.
    void Hold() { ++m_held; }
    /// Ends one Hold.
    void Release() { --m_held; }
    /// Whether a hold is on: a new component waits for ForEachToWake.
    bool IsHeld() const { return m_held > 0; }

    /// Calls `wake` on each component of the active part of `root`'s hierarchy
    /// that has not woken, in pre-order and child order. The components are
    /// collected first (an Awake may add more, which wait for their own pass),
    /// and each is skipped if it woke or its object went inactive meanwhile.
    /// `wake` may build and wake another hierarchy: the passes nest.
    template <class Fn> void ForEachToWake(GameObject& root, Fn&& wake);

private:
    static void Collect(GameObject& object, std::vector<Handle<Component>>& out);

    /// One list per nesting level, kept for reuse.
    std::vector<std::vector<Handle<Component>>> m_lists;
    size_t m_depth = 0;
    int m_held = 0;
};

template <class Fn> void HierarchyWaker::ForEachToWake(GameObject& root, Fn&& wake)
{
    // Each level's list is reached by index: a deeper level may move the lists.
    const size_t depth = m_depth++;
    if (m_lists.size() <= depth)
        m_lists.resize(depth + 1);
    m_lists[depth].clear();
    Collect(root, m_lists[depth]);
    for (size_t i = 0; i < m_lists[depth].size(); ++i)
    {
        Component* c = m_lists[depth][i].Get();
        if (!c || c->m_awoken || !c->GetGameObject().ActiveInHierarchy())
            continue;
        wake(*c);
    }
    m_lists[depth].clear();
    --m_depth;
}

} // namespace Platform
