/*
 * Interns shader property names as integer ids and keeps values under those ids. The name table is
 * one for the whole program, while each block owns three lists, for textures, floats and vectors,
 * that are searched from the front. Setters replace the entry with the same id or append a new
 * one, so an id occurs at most once per list, yet may hold a value in several lists at once.
 */
#include "platform/ui/MaterialPropertyBlock.h"

#include <algorithm>
#include <unordered_map>

namespace Platform::UI
{

namespace
{
struct PropertyNames
{
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names{""}; // index = id; 0 is never handed out
};

PropertyNames& Names()
{
    // Built on the first call, so an id can be requested even while other static objects are still
    // being initialised.
    static PropertyNames names;
    return names;
}

template <class V> auto Find(std::vector<std::pair<int, V>>& list, int id)
{
    return std::find_if(list.begin(), list.end(), [id](const auto& entry) { return entry.first == id; });
}

template <class V> auto Find(const std::vector<std::pair<int, V>>& list, int id)
{
    return std::find_if(list.begin(), list.end(), [id](const auto& entry) { return entry.first == id; });
}

template <class V> void Put(std::vector<std::pair<int, V>>& list, int id, V value)
{
    auto it = Find(list, id);
    if (it != list.end())
        it->second = std::move(value);
    else
        list.emplace_back(id, std::move(value));
}

template <class V> V Get(const std::vector<std::pair<int, V>>& list, int id)
{
    auto it = Find(list, id);
    // An absent id reads the same as a stored empty or zero value; only the Has methods tell them
    // apart.
    return it != list.end() ? it->second : V{};
}
} // namespace

int MaterialPropertyBlock::PropertyToID(std::string_view name)
{
    PropertyNames& n = Names();
    std::string key(name);
    auto it = n.ids.find(key);
    if (it != n.ids.end())
        return it->second;
    // The table starts with one entry, so the first name gets id 1 and the next 2. Both containers
    // must grow together, or PropertyName would return the wrong name.
    const int id = static_cast<int>(n.names.size());
    n.names.push_back(key);
    n.ids.emplace(std::move(key), id);
    return id;
}

std::string_view MaterialPropertyBlock::PropertyName(int id)
{
    const PropertyNames& n = Names();
    if (id <= 0 || static_cast<size_t>(id) >= n.names.size())
        return {};
    return n.names[static_cast<size_t>(id)];
}

void MaterialPropertyBlock::SetTexture(int id, TextureRef texture)
{
    Put(m_textures, id, std::move(texture));
}
TextureRef MaterialPropertyBlock::GetTexture(int id) const
{
    return Get(m_textures, id);
}
bool MaterialPropertyBlock::HasTexture(int id) const
{
    return Find(m_textures, id) != m_textures.end();
}

void MaterialPropertyBlock::SetFloat(int id, float value)
{
    Put(m_floats, id, value);
}
float MaterialPropertyBlock::GetFloat(int id) const
{
    return Get(m_floats, id);
}
bool MaterialPropertyBlock::HasFloat(int id) const
{
    return Find(m_floats, id) != m_floats.end();
}

void MaterialPropertyBlock::SetVector(int id, Vec4 value)
{
    Put(m_vectors, id, value);
}
Vec4 MaterialPropertyBlock::GetVector(int id) const
{
    return Get(m_vectors, id);
}
bool MaterialPropertyBlock::HasVector(int id) const
{
    return Find(m_vectors, id) != m_vectors.end();
}

void MaterialPropertyBlock::Clear()
{
    m_textures.clear();
    m_floats.clear();
    m_vectors.clear();
}

} // namespace Platform::UI
