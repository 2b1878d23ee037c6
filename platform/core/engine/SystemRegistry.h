#pragma once
#include "platform/core/engine/EngineSystem.h"

#include <cstddef>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Platform
{

/// The engine's subsystems (physics, navigation, rendering...), one of each
/// class, created on first use and kept in hook order (EngineSystem::Order).
class SystemRegistry
{
public:
    /// The subsystem of class S, created on first use.
    template <class S> S& Get();
    /// The subsystem of class S, or nullptr when nothing has asked for it yet.
    template <class S> S* Find() const;
    /// The subsystems in hook order.
    const std::vector<EngineSystem*>& InOrder() const { return m_order; }
    /// Calls `hook` on every subsystem in order; a hook may create a subsystem, which joins from the next
    /// call.
    template <class Fn> void ForEach(Fn&& hook) const;
    /// Destroys every subsystem (engine shutdown).
    void Clear();

private:
    void Sort();
    template <class S> static size_t Slot();

    std::unordered_map<std::type_index, std::unique_ptr<EngineSystem>> m_systems;
    std::vector<EngineSystem*> m_order;
    std::vector<EngineSystem*> m_bySlot; ///< index: Slot<S>(); filled as systems are asked for
    inline static size_t s_slots = 0;
};

template <class S> size_t SystemRegistry::Slot()
{
    static const size_t slot = s_slots++;
    return slot;
}

template <class S> S& SystemRegistry::Get()
{
    // Hot paths ask for their system many times a step: a slot per class, not a hashed lookup.
    const size_t slot = Slot<S>();
    if (slot < m_bySlot.size() && m_bySlot[slot])
        return static_cast<S&>(*m_bySlot[slot]);
    auto it = m_systems.find(typeid(S));
    S* found = nullptr;
    if (it != m_systems.end())
        found = static_cast<S*>(it->second.get());
    else
    {
        auto system = std::make_unique<S>();
        found = system.get();
        m_systems.emplace(typeid(S), std::move(system));
        Sort();
    }
    if (m_bySlot.size() <= slot)
        m_bySlot.resize(slot + 1, nullptr);
    m_bySlot[slot] = found;
    return *found;
}

template <class S> S* SystemRegistry::Find() const
{
    const size_t slot = Slot<S>();
    if (slot < m_bySlot.size() && m_bySlot[slot])
        return static_cast<S*>(m_bySlot[slot]);
    auto it = m_systems.find(typeid(S));
    return it == m_systems.end() ? nullptr : static_cast<S*>(it->second.get());
}

template <class Fn> void SystemRegistry::ForEach(Fn&& hook) const
{
    // A copy: a hook may create a system, which re-sorts the list.
    for (EngineSystem* s : std::vector<EngineSystem*>(m_order))
        hook(*s);
}

} // namespace Platform
