#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Platform::UI
{

/// A list of listeners that a UI element calls (a button's click, a toggle's
/// value change). Listeners may add or remove listeners while it is invoked;
/// the change applies from the next Invoke.
template <class... Args> class UiEvent
{
public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener; the id removes it again.
    uint64_t AddListener(Listener listener)
    {
        m_listeners.push_back({++m_nextId, std::move(listener)});
        return m_nextId;
    }
    void RemoveListener(uint64_t id)
    {
        std::erase_if(m_listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    size_t ListenerCount() const { return m_listeners.size(); }

    /// Calls every listener in the order they were added.
    void Invoke(Args... args) const
    {
        auto listeners = m_listeners; // a listener may change the list
        for (const Entry& e : listeners)
            e.fn(args...);
    }

private:
    struct Entry
    {
        uint64_t id;
        Listener fn;
    };
    std::vector<Entry> m_listeners;
    uint64_t m_nextId = 0;
};

} // namespace Platform::UI
