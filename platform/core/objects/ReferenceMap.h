#pragma once
#include "platform/core/objects/Handle.h"
#include "platform/core/objects/ObjectId.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Platform
{

/// Which object stands for which while a template copy points its references
/// at its own objects: prototype object -> its copy. A reference to anything
/// outside the map is counted as foreign (a prototype that holds one cannot
/// be copied: its copies would point at the prototype's surroundings).
class ReferenceMap
{
public:
    /// Adds a pair; call Seal once all are in.
    void Add(ObjectId from, Object* to) { m_pairs.emplace_back(from, to); }
    void Seal()
    {
        std::sort(m_pairs.begin(), m_pairs.end(),
                  [](const auto& a, const auto& b) { return Key(a.first) < Key(b.first); });
    }
    /// The object standing for `from`, or nullptr (counted as foreign).
    Object* Find(ObjectId from) const
    {
        auto it = std::lower_bound(m_pairs.begin(), m_pairs.end(), Key(from),
                                   [](const auto& p, uint64_t key) { return Key(p.first) < key; });
        if (it != m_pairs.end() && it->first == from)
            return it->second;
        ++m_foreign;
        return nullptr;
    }
    /// References met that point outside the map.
    int Foreign() const { return m_foreign; }
    void Clear()
    {
        m_pairs.clear();
        m_foreign = 0;
    }

private:
    static uint64_t Key(ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }
    std::vector<std::pair<ObjectId, Object*>> m_pairs;
    mutable int m_foreign = 0;
};

/// How a field of type V points its references through a ReferenceMap.
/// Scene-data records are handled where their fields are known (ComponentRegistry.h).
template <class V, class = void> struct ReferenceRebind
{
    static constexpr bool HOLDS_REFERENCES = false;
    static void Rebind(V&, const ReferenceMap&) {}
};

template <class T> struct ReferenceRebind<Handle<T>>
{
    static constexpr bool HOLDS_REFERENCES = true;
    static void Rebind(Handle<T>& handle, const ReferenceMap& map)
    {
        if (handle.IsUnset())
            return;
        if (Object* to = map.Find(handle.Id()))
            handle = Handle<T>(static_cast<T*>(to));
    }
};

template <class V> struct ReferenceRebind<std::vector<V>>
{
    static constexpr bool HOLDS_REFERENCES = ReferenceRebind<V>::HOLDS_REFERENCES;
    static void Rebind(std::vector<V>& values, const ReferenceMap& map)
    {
        if constexpr (HOLDS_REFERENCES)
            for (V& v : values)
                ReferenceRebind<V>::Rebind(v, map);
    }
};

} // namespace Platform
