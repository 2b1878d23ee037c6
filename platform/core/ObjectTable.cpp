/*
 * Maps ids to live objects, so that a handle to a destroyed object finds nothing instead of a
 * dangling pointer. An id is a slot index plus the generation the slot had at registration. Object
 * registers itself on construction and unregisters on destruction; freed slots are chained through
 * nextFree and reused, last freed first.
 */
#include "platform/core/Assert.h"
#include "platform/core/Object.h"
#include "platform/core/ObjectId.h"

#include <vector>

namespace Platform
{

namespace
{
struct Slot
{
    Object* object = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = 0;
};

struct Table
{
    std::vector<Slot> slots = std::vector<Slot>(1); // slot 0 stays empty: the null id
    // 0 ends the chain of free slots, which works because slot 0 is never handed out.
    uint32_t freeHead = 0;
    uint32_t live = 0;
};

Table& TheTable()
{
    static Table table;
    return table;
}
} // namespace

ObjectId ObjectTable::Register(Object* object)
{
    Table& t = TheTable();
    uint32_t index;
    if (t.freeHead != 0)
    {
        index = t.freeHead;
        t.freeHead = t.slots[index].nextFree;
    }
    else
    {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    // Taken only after emplace_back, which may move all slots in memory.
    Slot& slot = t.slots[index];
    PELLORA_ASSERT(!slot.object, "a free slot of the object table still holds an object");
    slot.object = object;
    ++t.live;
    return {index, slot.generation};
}

void ObjectTable::Unregister(ObjectId id)
{
    Table& t = TheTable();
    // The null id, an unknown index and an already released id are ignored, so a second call with
    // the same id does no harm.
    if (id.index == 0 || id.index >= t.slots.size())
        return;
    Slot& slot = t.slots[id.index];
    if (slot.generation != id.generation || !slot.object)
        return;
    slot.object = nullptr;
    ++slot.generation; // every old id of this slot now finds nothing
    // For example, {5, 1} is released and slot 5 moves to generation 2; the next object gets {5,
    // 2}, while {5, 1} no longer matches.
    slot.nextFree = t.freeHead;
    t.freeHead = id.index;
    --t.live;
}

Object* ObjectTable::Find(ObjectId id)
{
    Table& t = TheTable();
    if (id.index >= t.slots.size())
        return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

uint32_t ObjectTable::LiveCount()
{
    return TheTable().live;
}

Object::Object() : m_id(ObjectTable::Register(this))
{
}

Object::~Object()
{
    // Runs after the destructors of derived classes, so the id still finds the object while those
    // run.
    ObjectTable::Unregister(m_id);
}

} // namespace Platform
