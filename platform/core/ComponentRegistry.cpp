/*
 * Looks up component types by name or C++ type and fills objects from data nodes through their
 * field tables. ReadFields matches each key to a field and calls that field's reader; the
 * FieldRead functions convert single values for such readers. The LoadContext carries the current
 * field path and enum names down to them and collects what went wrong. A bad value is reported
 * there and signalled by false or null, so loading can go on and report further errors.
 */
#include "platform/core/ComponentRegistry.h"

#include "platform/core/Log.h"
#include "platform/scene/Assets.h"

#include <algorithm>
#include <cmath>

namespace Platform
{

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
    // Taken before the move below empties `info`. The name map owns the TypeInfo and the type map
    // only points at it; the object keeps its heap address, so both stay in step.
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

std::vector<const TypeInfo*> ComponentRegistry::All() const
{
    std::vector<const TypeInfo*> out;
    for (auto& [name, info] : m_byName)
        out.push_back(info.get());
    // Sorted so that the result doesn't depend on the map's own order.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
    return out;
}

void ReadFields(void* object, const std::vector<FieldInfo>& fields, const DataNode& node, LoadContext& ctx,
                std::initializer_list<std::string_view> ignoredKeys)
{
    // Copied because the loop overwrites it. When a reader calls ReadFields again for a nested
    // object, the outer name becomes the prefix: `size` inside `shape` is reported as
    // `shape.size`.
    std::string outerField = ctx.fieldName;
    // Walks the data's keys, not the field table, so a field the data leaves out keeps the value
    // the object already has.
    for (const std::string& key : node.Keys())
    {
        if (std::find(ignoredKeys.begin(), ignoredKeys.end(), key) != ignoredKeys.end())
            continue;
        auto it =
            std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == key; });
        ctx.fieldName = outerField.empty() ? key : outerField + "." + key;
        if (it == fields.end())
        {
            ctx.Error("unknown field");
            continue;
        }
        // Points into the field table and holds for this one read only; cleared afterwards so that
        // the next field can't match against these names.
        ctx.enumNames = it->enumNames.empty() ? nullptr : &it->enumNames;
        it->read(object, node.Member(key), ctx);
        ctx.enumNames = nullptr;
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

bool Floats(const DataNode& v, float* out, size_t count, LoadContext& ctx)
{
    // The length is checked before anything is written. A wrong entry further on stops the loop
    // with the earlier elements already stored: [1, 2, "x"] leaves 1 and 2 in `out`.
    if (!v.IsArray() || v.Size() != count)
    {
        ctx.Error("expected an array of " + std::to_string(count) + " numbers, got " + v.Dump());
        return false;
    }
    for (size_t i = 0; i < count; ++i)
    {
        if (!v[i].IsNumber())
        {
            ctx.Error("expected an array of " + std::to_string(count) + " numbers, got " + v.Dump());
            return false;
        }
        out[i] = static_cast<float>(v[i].AsNumber());
    }
    return true;
}

bool EnumValue(const DataNode& v, int64_t& out, LoadContext& ctx)
{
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
            // The position in the list is the value, so names must be listed in enum order
            // starting at 0: with A, B, C the name B gives 1.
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
              v.Dump());
    return false;
}

GameObject* Object(const DataNode& v, LoadContext& ctx)
{
    std::string path;
    if (v.IsString())
        path = v.AsString();
    else if (v.IsObject() && v.Member("object").IsString())
        path = v.Member("object").AsString();
    else
    {
        ctx.Error("expected an object path or {\"object\": path}, got " + v.Dump());
        return nullptr;
    }
    GameObject* found = ctx.ResolveObject(path);
    if (!found)
        ctx.Error("dangling reference: no object at '" + path + "'");
    return found;
}

Component* NamedComponent(const DataNode& v, GameObject& object, LoadContext& ctx)
{
    // Null without an error: the data names no component, as with the plain path that Object
    // accepts. The other null results below do report one.
    if (!v.IsObject() || !v.Has("component"))
        return nullptr;
    std::string typeName = v.Member("component").AsString();
    const TypeInfo* type = ComponentRegistry::Instance().Find(typeName);
    if (!type)
    {
        ctx.Error("unknown component type '" + typeName + "'");
        return nullptr;
    }
    // Compares TypeInfo addresses, so only the exact registered type matches. When the object has
    // several of that type, the first is returned.
    for (const auto& c : object.Components())
        if (c->Type() == type)
            return c.get();
    ctx.Error("dangling reference: the object '" + object.Name() + "' has no " + typeName);
    return nullptr;
}

TemplateRef Template(const DataNode& v, LoadContext& ctx)
{
    std::string path;
    if (v.IsString())
        path = v.AsString();
    else if (v.IsObject() && v.Member("template").IsString())
        path = v.Member("template").AsString();
    else
    {
        ctx.Error("expected a template path, got " + v.Dump());
        return nullptr;
    }
    // Loaded here, while the context still names the field, so a missing template is reported
    // against the field that refers to it.
    TemplateRef ref = Assets::LoadTemplate(path);
    if (!ref)
        ctx.Error("dangling reference: no template '" + path + "'");
    return ref;
}

} // namespace FieldRead

} // namespace Platform
