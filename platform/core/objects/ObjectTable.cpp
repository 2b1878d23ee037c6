#include "platform/core/objects/Object.h"
#include "platform/core/objects/ObjectId.h"
#include "platform/core/runtime/Assert.h"

#include <memory>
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

/// Slots in fixed pages rather than one growing array: a field of tiles adds
/// tens of thousands of objects, and a doubling array would hold up to as many
/// unused slots again; a page never moves, so growing copies nothing.
constexpr uint32_t SLOTS_PER_PAGE_BITS = 10;
/// Not PAGE_SIZE: the browser build's C library defines that as a macro.
constexpr uint32_t SLOTS_PER_PAGE = 1u << SLOTS_PER_PAGE_BITS;

struct Table
{
    std::vector<std::unique_ptr<Slot[]>> pages;
    uint32_t size = 1; // slot 0 stays empty: the null id
    uint32_t freeHead = 0;
    uint32_t live = 0;

    Table() { pages.push_back(std::make_unique<Slot[]>(SLOTS_PER_PAGE)); }
    Slot& At(uint32_t index) { return pages[index >> SLOTS_PER_PAGE_BITS][index & (SLOTS_PER_PAGE - 1)]; }
};

// Made on the first registration and never freed (objects may outlive every
// other static); a plain pointer, so the lookup of every handle pays no guard.
Table* g_table = nullptr;

Table& TheTable()
{
    if (!g_table)
        g_table = new Table();
    return *g_table;
}
} // namespace

ObjectId ObjectTable::Register(Object* object)
{
    Table& t = TheTable();
    uint32_t index;
    if (t.freeHead != 0)
    {
        index = t.freeHead;
        t.freeHead = t.At(index).nextFree;
    }
    else
    {
        index = t.size++;
        if ((index >> SLOTS_PER_PAGE_BITS) >= t.pages.size())
            t.pages.push_back(std::make_unique<Slot[]>(SLOTS_PER_PAGE));
    }
    Slot& slot = t.At(index);
    PELLORA_ASSERT(!slot.object, "a free slot of the object table still holds an object");
    slot.object = object;
    ++t.live;
    return {index, slot.generation};
}

void ObjectTable::Unregister(ObjectId id)
{
    Table& t = TheTable();
    if (id.index == 0 || id.index >= t.size)
        return;
    Slot& slot = t.At(id.index);
    if (slot.generation != id.generation || !slot.object)
        return;
    slot.object = nullptr;
    ++slot.generation; // every old id of this slot now finds nothing
    slot.nextFree = t.freeHead;
    t.freeHead = id.index;
    --t.live;
}

Object* ObjectTable::Find(ObjectId id)
{
    if (!g_table || id.index >= g_table->size)
        return nullptr;
    Table& t = *g_table;
    const Slot& slot = t.At(id.index);
    return slot.generation == id.generation ? slot.object : nullptr;
}

uint32_t ObjectTable::LiveCount()
{
    return TheTable().live;
}

Object::Object() : m_id(ObjectTable::Register(this))
{
}

Object::Object(const Object&) : m_id(ObjectTable::Register(this))
{
}

Object::~Object()
{
    ObjectTable::Unregister(m_id);
}

} // namespace Platform
