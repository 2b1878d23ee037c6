/*
 * Rebuilds the hook order from the owning map and empties the registry.
 */
#include "platform/core/engine/SystemRegistry.h"

#include <algorithm>

namespace Platform
{

void SystemRegistry::Clear()
{
    // These lists hold raw pointers into m_systems, so they empty first.
    m_order.clear();
    m_bySlot.clear();
    m_systems.clear();
}

void SystemRegistry::Sort()
{
    m_order.clear();
    for (auto& [type, system] : m_systems)
        m_order.push_back(system.get());
    std::stable_sort(m_order.begin(), m_order.end(),
                     [](EngineSystem* a, EngineSystem* b) { return a->Order() < b->Order(); });
}

} // namespace Platform
