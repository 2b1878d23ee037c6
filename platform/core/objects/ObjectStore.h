#pragma once
#include "platform/core/objects/GameObject.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Platform
{

/// Owns the scene objects: a slot each, the creation order, and an index of
/// the tagged ones, so that a search by tag does not scan the scene. Knows
/// nothing of components or their lifecycle; the engine decides when an object
/// comes and goes.
class ObjectStore
{
public:
    /// The tag of an object that has none; such objects are not indexed.
    static constexpr std::string_view UNTAGGED = "Untagged";

    /// Takes a new object: it gets a free slot and the end of the creation order.
    GameObject& Add(std::unique_ptr<GameObject> object);
    /// Frees the object (it must be untagged already) and its slot.
    void Remove(GameObject& object);
    /// Closes the holes in the creation order when it is mostly holes (clean-up).
    void CompactOrder();

    /// All live objects in creation order (those being destroyed skipped).
    template <class Fn> void ForEach(Fn&& fn) const
    {
        for (GameObject* o : m_inOrder)
            if (o && !o->IsDestroying())
                fn(*o);
    }
    /// Live objects.
    size_t Count() const { return m_live; }

    /// Live objects carrying `tag`, in the order they took it (untagged ones: a scan).
    template <class Fn> void ForEachWithTag(std::string_view tag, Fn&& fn) const;
    /// Enters the object under its tag (nothing for an untagged one, or one already in).
    void IndexTag(GameObject& object);
    /// Takes the object out of the list of its tag.
    void Untag(GameObject& object);

private:
    struct TagList
    {
        std::vector<GameObject*> objects; ///< nulls where objects left, compacted when mostly holes
        size_t holes = 0;
    };

    std::vector<std::unique_ptr<GameObject>> m_objects; ///< owners; index = GameObject::m_engineIndex
    std::vector<size_t> m_freeSlots;
    std::vector<GameObject*> m_inOrder; ///< creation order, nulls compacted at clean-up
    size_t m_live = 0;
    /// Looks a tag up without making a string of it: the searches by tag run every step.
    struct TagHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view tag) const { return std::hash<std::string_view>{}(tag); }
    };
    std::unordered_map<std::string, TagList, TagHash, std::equal_to<>> m_tagged;
};

template <class Fn> void ObjectStore::ForEachWithTag(std::string_view tag, Fn&& fn) const
{
    if (tag == UNTAGGED)
    {
        ForEach(
            [&](GameObject& o)
            {
                if (o.CompareTag(tag))
                    fn(o);
            });
        return;
    }
    auto it = m_tagged.find(tag);
    if (it == m_tagged.end())
        return;
    for (GameObject* o : it->second.objects)
        if (o && !o->IsDestroying())
            fn(*o);
}

} // namespace Platform
