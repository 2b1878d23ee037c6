/*
 * Keeps global float and vector-array values in one process-wide store, addressed by small integer
 * ids. The name overloads turn the name into an id and then call the id overloads, so both routes
 * reach the same slot. Floats and arrays share one id space but live in separate vectors, each
 * grown only when a value is set.
 */
#include "platform/render/ShaderGlobals.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace Platform
{

namespace
{
struct GlobalStore
{
    std::unordered_map<std::string, int> ids;
    std::vector<float> floats;
    std::vector<std::vector<Vec4>> arrays;
};

GlobalStore& Store()
{
    // Built on the first call, so initialisers of other statics can already use the store.
    static GlobalStore store;
    return store;
}

// Ids index the value vectors directly, so a lookup by id is one bounds check.
size_t Slot(int id)
{
    // SIZE_MAX marks a negative id: the setters test for it, and in the getters it fails the
    // bounds check.
    return id < 0 ? SIZE_MAX : static_cast<size_t>(id);
}
} // namespace

int ShaderGlobals::PropertyToId(std::string_view name)
{
    GlobalStore& s = Store();
    auto it = s.ids.find(std::string(name));
    if (it != s.ids.end())
        return it->second;
    // Entries are never erased, so the count is the next free id: 0, 1, 2 and so on. Reading an
    // unknown name registers it too.
    int id = static_cast<int>(s.ids.size());
    s.ids.emplace(std::string(name), id);
    return id;
}

void ShaderGlobals::SetGlobalFloat(std::string_view name, float value)
{
    SetGlobalFloat(PropertyToId(name), value);
}

void ShaderGlobals::SetGlobalFloat(int id, float value)
{
    size_t slot = Slot(id);
    if (slot == SIZE_MAX)
        return;
    GlobalStore& s = Store();
    // Setting id 5 in an empty vector makes six entries; 0 to 4 read as 0.
    if (s.floats.size() <= slot)
        s.floats.resize(slot + 1, 0.0f);
    s.floats[slot] = value;
}

float ShaderGlobals::GetGlobalFloat(std::string_view name)
{
    return GetGlobalFloat(PropertyToId(name));
}

float ShaderGlobals::GetGlobalFloat(int id)
{
    size_t slot = Slot(id);
    const GlobalStore& s = Store();
    return slot < s.floats.size() ? s.floats[slot] : 0.0f;
}

void ShaderGlobals::SetGlobalVectorArray(std::string_view name, std::span<const Vec4> values)
{
    SetGlobalVectorArray(PropertyToId(name), values);
}

void ShaderGlobals::SetGlobalVectorArray(int id, std::span<const Vec4> values)
{
    size_t slot = Slot(id);
    if (slot == SIZE_MAX)
        return;
    GlobalStore& s = Store();
    if (s.arrays.size() <= slot)
        s.arrays.resize(slot + 1);
    s.arrays[slot].assign(values.begin(), values.end());
}

std::span<const Vec4> ShaderGlobals::GetGlobalVectorArray(std::string_view name)
{
    return GetGlobalVectorArray(PropertyToId(name));
}

std::span<const Vec4> ShaderGlobals::GetGlobalVectorArray(int id)
{
    size_t slot = Slot(id);
    const GlobalStore& s = Store();
    if (slot >= s.arrays.size())
        return {};
    // A view of the stored elements, not a copy: setting this id again or calling Clear can
    // invalidate it.
    return s.arrays[slot];
}

void ShaderGlobals::Clear()
{
    GlobalStore& s = Store();
    // Ids stay valid (classes cache them in statics); only the values go.
    s.floats.clear();
    s.arrays.clear();
}

} // namespace Platform
