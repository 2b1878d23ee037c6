/*
 * Keeps the table of component types and uses their field lists to fill objects from data. Types
 * are inserted once and then found by name or by C++ type. ReadFields walks the keys of a node,
 * notes the current field in the load context and calls that field's reader. The FieldRead helpers
 * check and convert single values, and report problems through the same context, so each message
 * names the field it concerns.
 */
#include "platform/core/data/ComponentRegistry.h"

#include "platform/core/runtime/Log.h"

#include <algorithm>
#include <cmath>

namespace Platform
{

// The pointer leads into the fields vector, so it holds only as long as that vector is not
// changed.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const
{
    for (const FieldInfo& f : fields)
        if (f.name == fieldName)
            return &f;
    return nullptr;
}

ComponentRegistry& ComponentRegistry::Instance()
{
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Insert(std::unique_ptr<TypeInfo> info)
{
    // Registering twice (every test fixture registers its modules) keeps the first.
    if (m_byName.count(info->name))
        return;
    // m_byName owns the TypeInfo and m_byType only points at it, so the pointer is taken before
    // ownership moves on. The TypeInfo itself stays at its address, which keeps pointers from Find
    // valid while more types are added.
    const TypeInfo* raw = info.get();
    m_byType.emplace(info->type, raw);
    m_byName.emplace(info->name, std::move(info));
}

const TypeInfo* ComponentRegistry::Find(std::string_view name) const
{
    auto it = m_byName.find(std::string(name));
    return it == m_byName.end() ? nullptr : it->second.get();
}

const TypeInfo* ComponentRegistry::Find(std::type_index type) const
{
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

namespace
{
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// Letters to change, add or drop to turn `a` into `b` (type names are ASCII).
size_t EditDistance(std::string_view a, std::string_view b)
{
    // Only one row of the usual distance table is kept: after round i, row[j] is the distance from
    // the first i letters of a to the first j letters of b. The starting row is j, the letters to
    // add to an empty text.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
    {
        // Holds the previous round's value for j - 1, which row[j - 1] has already lost by the
        // time it is needed.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j)
        {
            size_t above = row[j];
            // The cheapest of dropping a letter of a, adding a letter of b, and replacing one,
            // which is free if the two are equal. "Mover" and "Mower" end up 1 apart.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}
} // namespace

// Suggests a known name for a mistyped one, or returns an empty string if none is within two
// changes. A name that differs only in upper and lower case is returned at once, however many
// letters that concerns.
std::string ComponentRegistry::NearestName(std::string_view name) const
{
    constexpr size_t MAX_LETTERS_APART = 2;
    std::string best;
    // Starting at 3 lets a distance of 2 still count as better. At exactly 3 the tie rule cannot
    // apply either, as no name sorts before the empty best.
    size_t bestDistance = MAX_LETTERS_APART + 1;
    for (const auto& [known, info] : m_byName)
    {
        if (known.size() == name.size() && std::equal(known.begin(), known.end(), name.begin(),
                                                      [](char x, char y) { return Lower(x) == Lower(y); }))
            return known;
        // Lengths further apart than that cannot be close; skipping them keeps a long name cheap.
        if (std::max(known.size(), name.size()) - std::min(known.size(), name.size()) > MAX_LETTERS_APART)
            continue;
        size_t d = EditDistance(known, name);
        // Ties go to the name that sorts first, so the suggestion does not depend on the order of
        // the map.
        if (d < bestDistance || (d == bestDistance && known < best))
        {
            best = known;
            bestDistance = d;
        }
    }
    return best;
}

std::vector<const TypeInfo*> ComponentRegistry::All() const
{
    std::vector<const TypeInfo*> out;
    for (auto& [name, info] : m_byName)
        out.push_back(info.get());
    // Sorted by name so that callers get the same order whatever the map's own order is.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
    return out;
}

// Works in two passes: first the keys the node has, in the node's order, then the absent hooks of
// the fields it lacks. An unknown key or a value that cannot be read is reported without stopping
// the rest.
void ReadFields(void* object, const std::vector<FieldInfo>& fields, const DataNode& node, LoadContext& ctx,
                std::initializer_list<std::string_view> ignoredKeys)
{
    // A reader may call this function again for a nested value, so the outer name is kept as a
    // prefix and put back at the end.
    std::string outerField = ctx.fieldName;
    for (const std::string& key : node.Keys())
    {
        if (std::find(ignoredKeys.begin(), ignoredKeys.end(), key) != ignoredKeys.end())
            continue;
        auto it =
            std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == key; });
        // Inside a field "blade", the key "width" is reported as "blade.width".
        ctx.fieldName = outerField.empty() ? key : outerField + "." + key;
        if (it == fields.end())
        {
            ctx.Error("unknown field");
            continue;
        }
        // A growing list takes precedence over the field's fixed names. The context only points at
        // the list, which has to outlive the read.
        ctx.enumNames =
            it->growingEnumNames ? it->growingEnumNames : (it->enumNames.empty() ? nullptr : &it->enumNames);
        it->read(object, node.Member(key), ctx);
        // Cleared so that the next field does not see these names. It also means that a reader
        // which calls ReadFields itself should use enumNames before that call.
        ctx.enumNames = nullptr;
    }
    // What counts is whether the key is there: a field whose value was present but refused does
    // not get its absent hook.
    for (const FieldInfo& f : fields)
        if (f.absent && !node.Has(f.name))
        {
            ctx.fieldName = outerField.empty() ? f.name : outerField + "." + f.name;
            f.absent(object, ctx);
        }
    ctx.fieldName = outerField;
}

namespace FieldRead
{

bool Number(const DataNode& v, double& out, LoadContext& ctx)
{
    if (!v.IsNumber())
    {
        ctx.Error("expected a number, got " + std::string(v.KindName()));
        return false;
    }
    out = v.AsNumber();
    return true;
}

// The array must have exactly count entries. On failure the entries before the bad one are already
// written: [1, 2, "x"] fills out[0] and out[1] and then returns false.
bool Floats(const DataNode& v, float* out, size_t count, LoadContext& ctx)
{
    if (!v.IsArray() || v.Size() != count)
    {
        ctx.Error("expected an array of " + std::to_string(count) + " numbers, got " + v.Excerpt());
        return false;
    }
    for (size_t i = 0; i < count; ++i)
    {
        if (!v[i].IsNumber())
        {
            ctx.Error("expected an array of " + std::to_string(count) + " numbers, got " + v.Excerpt());
            return false;
        }
        out[i] = static_cast<float>(v[i].AsNumber());
    }
    return true;
}

bool EnumValue(const DataNode& v, int64_t& out, LoadContext& ctx)
{
    // A whole number is taken as it is, without a look at the names.
    if (v.IsInteger())
    {
        out = v.AsInt();
        return true;
    }
    if (v.IsString() && ctx.enumNames)
    {
        std::string name = v.AsString();
        const auto& names = *ctx.enumNames;
        auto it = std::find(names.begin(), names.end(), name);
        if (it != names.end())
        {
            // The value is the position in the list: with the names Red and Green, "Green" gives
            // 1. The list therefore has to follow the enum's values in order, starting from 0.
            out = it - names.begin();
            return true;
        }
        std::string known;
        for (const std::string& n : names)
            known += (known.empty() ? "" : ", ") + n;
        ctx.Error("unknown value '" + name + "' (one of: " + known + ")");
        return false;
    }
    ctx.Error("expected a whole number" + std::string(ctx.enumNames ? " or a value name" : "") + ", got " +
              v.Excerpt());
    return false;
}

// Takes a plain path or an object with an "object" key. The lookup happens right away, so the
// target must already exist when this runs. A null result always comes with a recorded error.
GameObject* Object(const DataNode& v, LoadContext& ctx)
{
    std::string path;
    if (v.IsString())
        path = v.AsString();
    else if (v.IsObject() && v.Member("object").IsString())
        path = v.Member("object").AsString();
    else
    {
        ctx.Error("expected an object path or {\"object\": path}, got " + v.Excerpt());
        return nullptr;
    }
    GameObject* found = ctx.ResolveObject(path);
    if (!found)
        ctx.Error("dangling reference: no object at '" + path + "'");
    return found;
}

Component* NamedComponent(const DataNode& v, GameObject& object, LoadContext& ctx)
{
    // The one case that returns null without an error: the value names no component, and the
    // caller can choose for itself.
    if (!v.IsObject() || !v.Has("component"))
        return nullptr;
    std::string typeName = v.Member("component").AsString();
    const TypeInfo* type = ComponentRegistry::Instance().Find(typeName);
    if (!type)
    {
        ctx.Error("unknown component type '" + typeName + "'");
        return nullptr;
    }
    // Compares TypeInfo addresses, which works because the registry keeps one per name. The first
    // component of exactly that type is taken if the object has several.
    for (const auto& c : object.Components())
        if (c->Type() == type)
            return c.get();
    ctx.Error("dangling reference: the object '" + object.Name() + "' has no " + typeName);
    return nullptr;
}

// Takes a plain path or an object with a "template" key; as in Object, an empty result comes with
// a recorded error.
TemplateRef Template(const DataNode& v, LoadContext& ctx)
{
    std::string path;
    if (v.IsString())
        path = v.AsString();
    else if (v.IsObject() && v.Member("template").IsString())
        path = v.Member("template").AsString();
    else
    {
        ctx.Error("expected a template path, got " + v.Excerpt());
        return nullptr;
    }
    std::string problem;
    TemplateRef ref = ctx.LoadTemplate(path, &problem);
    if (!ref)
        ctx.Error("dangling reference: " + problem);
    return ref;
}

} // namespace FieldRead

} // namespace Platform
