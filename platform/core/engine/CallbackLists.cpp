/*
 * Keeps an array of components per frame callback, plus a row of indices for each listed
 * component, so that adding and removing need no search. Component::m_listPlaces selects the row,
 * and -1 means the component is in no list. SetPlace hands out a row on the first entry and
 * recycles it after the last exit, so arrays and rows must change together.
 */
#include "platform/core/engine/CallbackLists.h"

#include "platform/core/objects/GameObject.h"

#include <algorithm>

namespace Platform
{

int32_t CallbackLists::Place(const Component& c, int list) const
{
    return c.m_listPlaces < 0 ? -1 : m_places[static_cast<size_t>(c.m_listPlaces)][static_cast<size_t>(list)];
}

void CallbackLists::SetPlace(Component& c, int list, int32_t place)
{
    if (c.m_listPlaces < 0)
    {
        if (place < 0)
            return;
        if (!m_freePlaces.empty())
        {
            c.m_listPlaces = m_freePlaces.back();
            m_freePlaces.pop_back();
        }
        else
        {
            c.m_listPlaces = static_cast<int32_t>(m_places.size());
            m_places.emplace_back();
        }
        // A newly added row is all zeros, which would read as place 0 in each list.
        m_places[static_cast<size_t>(c.m_listPlaces)].fill(-1);
    }
    auto& places = m_places[static_cast<size_t>(c.m_listPlaces)];
    places[static_cast<size_t>(list)] = place;
    if (place < 0 && std::all_of(places.begin(), places.end(), [](int32_t p) { return p < 0; }))
    {
        m_freePlaces.push_back(c.m_listPlaces);
        c.m_listPlaces = -1;
    }
}

void CallbackLists::Add(Component& c, int list)
{
    if (!(c.m_callbacks & (1u << list)) || Place(c, list) >= 0)
        return;
    // The size before the push is the index the component is about to get.
    SetPlace(c, list, static_cast<int32_t>(m_lists[list].size()));
    m_lists[list].push_back(&c);
}

void CallbackLists::AddAll(Component& c)
{
    for (int list = 0; list < FRAME_LIST_COUNT; ++list)
        Add(c, list);
}

void CallbackLists::Remove(Component& c)
{
    if (c.m_listPlaces < 0)
        return;
    for (int list = 0; list < FRAME_LIST_COUNT; ++list)
    {
        const int32_t index = Place(c, list);
        if (index < 0)
            continue;
        // Swap-remove keeps removal O(1); removal happens only at clean-up, never mid-iteration.
        auto& v = m_lists[list];
        // Removing A from [A, B, C] moves C to place 0 and leaves [C, B].
        Component* last = v.back();
        v[static_cast<size_t>(index)] = last;
        SetPlace(*last, list, index);
        v.pop_back();
        // Must come after the last component's place is set: when c is itself the last one, the
        // other order would leave it with a stale index.
        SetPlace(c, list, -1);
    }
}

void CallbackLists::Call(int list, void (*call)(Component&))
{
    auto& v = m_lists[list];
    // Index loop: components started during the loop are appended and wait for the next pass.
    size_t count = v.size();
    for (size_t i = 0; i < count && i < v.size(); ++i)
    {
        Component* c = v[i];
        // Disabled and inactive components stay listed and are passed over here, so toggling them
        // does not touch the lists.
        if (c->m_destroyed || !c->m_enabled || !c->m_gameObject->ActiveInHierarchy())
            continue;
        CallbackGuard::Run(*c, "a callback", [&] { call(*c); });
    }
}

} // namespace Platform
