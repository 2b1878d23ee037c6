/*
 * Keeps the scene objects in an owner slot, a creation-order list and, when tagged, a tag list.
 * Each object stores its index in all of them, so leaving a list is a write of null instead of a
 * search. Compaction slides the survivors down in order and must rewrite those stored indices.
 */
#include "platform/core/objects/ObjectStore.h"

namespace Platform
{

GameObject& ObjectStore::Add(std::unique_ptr<GameObject> object)
{
    GameObject& o = *object;
    if (!m_freeSlots.empty())
    {
        o.m_engineIndex = m_freeSlots.back();
        m_freeSlots.pop_back();
        m_objects[o.m_engineIndex] = std::move(object);
    }
    else
    {
        o.m_engineIndex = m_objects.size();
        m_objects.push_back(std::move(object));
    }
    o.m_creationOrder = m_inOrder.size();
    m_inOrder.push_back(&o);
    ++m_live;
    return o;
}

void ObjectStore::Remove(GameObject& object)
{
    m_inOrder[object.m_creationOrder] = nullptr;
    // Copied out first, since the reset below frees the object that holds the index.
    size_t slot = object.m_engineIndex;
    m_objects[slot].reset();
    m_freeSlots.push_back(slot);
    --m_live;
}

void ObjectStore::CompactOrder()
{
    // With 100 entries, 49 live objects lead to compaction (98 < 100) and 50 do not.
    if (m_inOrder.size() <= 64 || m_live * 2 >= m_inOrder.size())
        return;
    size_t out = 0;
    for (GameObject* o : m_inOrder)
        if (o)
        {
            o->m_creationOrder = out;
            // out never passes the entry being read, so writing in place is sound.
            m_inOrder[out++] = o;
        }
    m_inOrder.resize(out);
}

void ObjectStore::IndexTag(GameObject& object)
{
    if (*object.m_tag == UNTAGGED || object.m_tagSlot >= 0)
        return;
    TagList& list = m_tagged[*object.m_tag];
    object.m_tagSlot = static_cast<int>(list.objects.size());
    list.objects.push_back(&object);
}

void ObjectStore::Untag(GameObject& object)
{
    if (object.m_tagSlot < 0)
        return;
    auto it = m_tagged.find(*object.m_tag);
    if (it == m_tagged.end())
        return;
    TagList& list = it->second;
    list.objects[static_cast<size_t>(object.m_tagSlot)] = nullptr;
    object.m_tagSlot = -1;
    // In a list of 40, the 21st hole triggers compaction (42 > 40).
    if (++list.holes * 2 > list.objects.size() && list.objects.size() > 32)
    {
        size_t out = 0;
        for (GameObject* o : list.objects)
            if (o)
            {
                o->m_tagSlot = static_cast<int>(out);
                list.objects[out++] = o;
            }
        list.objects.resize(out);
        list.holes = 0;
    }
}

} // namespace Platform
