#pragma once
#include <cstdint>

namespace Platform
{

/// The identity of a live engine object: a slot index and the slot's generation.
/// Index 0 is never used, so a default id reads as absent.
struct ObjectId
{
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object;

/// The slot table behind every handle. A destroyed object's slot gets a new
/// generation, so stale ids find nothing instead of freed memory.
class ObjectTable
{
public:
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);
    /// The live object with that id, or nullptr.
    static Object* Find(ObjectId id);
    /// Number of live objects (leak checks, soak figures).
    static uint32_t LiveCount();
};

} // namespace Platform
