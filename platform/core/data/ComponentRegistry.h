#pragma once
// [SECTION] Component registry: type names, factories, scene-data fields, invokable methods.
#include "platform/core/data/DataNode.h"
#include "platform/core/data/LoadContext.h"
#include "platform/core/objects/Component.h"
#include "platform/core/objects/ReferenceMap.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Platform
{

/// One scene-data field of a component or record: how to read it, and its
/// editor annotations (label, not to be changed by hand, read-only).
struct FieldInfo
{
    std::string name;
    std::string label;
    bool dontChange = false;
    bool readOnly = false;
    std::vector<std::string> enumNames;
    /// Set instead of `enumNames` when the names grow after registration; read when data is.
    const std::vector<std::string>* growingEnumNames = nullptr;
    std::function<void(void* object, const DataNode& value, LoadContext& ctx)> read;
    /// For kinds that note a field the data leaves out (empty template references); else empty.
    std::function<void(void* object, LoadContext& ctx)> absent;
    /// Set for fields that hold references: points them through the map (template copies).
    std::function<void(void* object, const ReferenceMap& map)> rebind;
};

/// Everything the engine knows of a component class.
class TypeInfo
{
public:
    std::string name; ///< namespace-qualified with dots: "Pellora.GameManager"
    std::function<std::unique_ptr<Component>()> factory;
    /// Set for classes that opt in to template copies (CopiedFromTemplates).
    std::unique_ptr<Component> (*copy)(const Component& prototype) = nullptr;
    uint32_t callbacks = 0;
    std::vector<FieldInfo> fields;
    std::unordered_map<std::string, std::function<void(Component&)>> invokables;
    std::type_index type = typeid(void);

    const FieldInfo* FindField(std::string_view fieldName) const;
};

template <class T> class TypeBuilder;

/// Chained annotations of a field: t.Field("m_space", &X::m_space).Label("...").
class FieldBuilder
{
public:
    explicit FieldBuilder(FieldInfo& info) : m_info(info) {}
    FieldBuilder& Label(std::string label)
    {
        m_info.label = std::move(label);
        return *this;
    }
    FieldBuilder& DontChange()
    {
        m_info.dontChange = true;
        return *this;
    }
    FieldBuilder& ReadOnly()
    {
        m_info.readOnly = true;
        return *this;
    }
    /// Names accepted for an enum field, in value order (numbers are accepted too).
    FieldBuilder& EnumNames(std::vector<std::string> names)
    {
        m_info.enumNames = std::move(names);
        return *this;
    }
    /// Names accepted for an enum field from a list that grows after registration
    /// (kinds a game adds at start-up); it must outlive the registry.
    FieldBuilder& GrowingEnumNames(const std::vector<std::string>& names)
    {
        m_info.growingEnumNames = &names;
        return *this;
    }

private:
    FieldInfo& m_info;
};

template <class T> struct FieldCodec; // defined in FieldCodec.h

/// What a class's static Describe(TypeBuilder<T>&) fills in.
template <class T> class TypeBuilder
{
public:
    explicit TypeBuilder(
        std::vector<FieldInfo>& fields,
        std::unordered_map<std::string, std::function<void(Component&)>>* invokables = nullptr)
        : m_fields(fields), m_invokables(invokables)
    {
    }

    /// A field filled from scene data under `name`.
    template <class Owner, class V> FieldBuilder Field(std::string name, V Owner::*member)
    {
        FieldInfo& info = m_fields.emplace_back();
        info.name = std::move(name);
        info.read = [member](void* object, const DataNode& value, LoadContext& ctx)
        {
            T* self = static_cast<T*>(object);
            FieldCodec<V>::Read(value, static_cast<Owner*>(self)->*member, ctx);
        };
        if constexpr (requires(V & field, LoadContext & ctx) { FieldCodec<V>::Absent(field, ctx); })
            info.absent = [member](void* object, LoadContext& ctx)
            {
                T* self = static_cast<T*>(object);
                FieldCodec<V>::Absent(static_cast<Owner*>(self)->*member, ctx);
            };
        if constexpr (ReferenceRebind<V>::HOLDS_REFERENCES)
            info.rebind = [member](void* object, const ReferenceMap& map)
            { ReferenceRebind<V>::Rebind(static_cast<Owner*>(static_cast<T*>(object))->*member, map); };
        return FieldBuilder(info);
    }

    /// Inherits the fields (and invokables) that base class B describes.
    template <class B> void Base()
    {
        std::vector<FieldInfo> baseFields;
        TypeBuilder<B> builder(baseFields, m_invokables ? &m_baseInvokables : nullptr);
        B::Describe(builder);
        for (FieldInfo& f : baseFields)
        {
            auto inner = std::move(f.read);
            f.read = [inner](void* object, const DataNode& value, LoadContext& ctx)
            { inner(static_cast<B*>(static_cast<T*>(object)), value, ctx); };
            if (f.absent)
                f.absent = [innerAbsent = std::move(f.absent)](void* object, LoadContext& ctx)
                { innerAbsent(static_cast<B*>(static_cast<T*>(object)), ctx); };
            if (auto innerRebind = std::move(f.rebind))
                f.rebind = [innerRebind](void* object, const ReferenceMap& map)
                { innerRebind(static_cast<B*>(static_cast<T*>(object)), map); };
            m_fields.push_back(std::move(f));
        }
        if (m_invokables)
            for (auto& [name, fn] : m_baseInvokables)
                (*m_invokables)[name] = fn;
    }

    /// A method that Invoke("name", delay) may call.
    void Invokable(std::string name, void (T::*method)())
    {
        if (m_invokables)
            (*m_invokables)[std::move(name)] = [method](Component& c) { (static_cast<T&>(c).*method)(); };
    }

private:
    std::vector<FieldInfo>& m_fields;
    std::unordered_map<std::string, std::function<void(Component&)>>* m_invokables;
    std::unordered_map<std::string, std::function<void(Component&)>> m_baseInvokables;
};

template <class T>
concept Describable = requires(TypeBuilder<T>& b)
{
    T::Describe(b);
};

/// Maps component type names to classes. Each module lists its components in
/// its Register*Components() function; the loader and AddComponent use this.
class ComponentRegistry
{
public:
    static ComponentRegistry& Instance();

    template <class T> void Add(std::string name)
    {
        auto info = std::make_unique<TypeInfo>();
        info->name = std::move(name);
        info->factory = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        info->callbacks = CallbackMaskOf<T>();
        info->type = typeid(T);
        if constexpr (CopiedFromTemplates<T>)
        {
            static_assert(std::is_copy_constructible_v<T>,
                          "a class copied from templates needs a copy constructor");
            info->copy = [](const Component& prototype)
            { return std::unique_ptr<Component>(std::make_unique<T>(static_cast<const T&>(prototype))); };
        }
        if constexpr (Describable<T>)
        {
            TypeBuilder<T> builder(info->fields, &info->invokables);
            T::Describe(builder);
        }
        Insert(std::move(info));
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    /// The registered name closest to `name` (the same letters in another case, or one or
    /// two letters apart), for "did you mean" hints; "" when none is that close.
    std::string NearestName(std::string_view name) const;
    std::vector<const TypeInfo*> All() const;
    /// Registered names; it only grows (a cache of lookups asks whether it did).
    size_t Count() const { return m_byName.size(); }

private:
    void Insert(std::unique_ptr<TypeInfo> info);
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> m_byName;
    std::unordered_map<std::type_index, const TypeInfo*> m_byType;
};

/// The fields of a plain record type R (a nested struct in scene data), built once.
template <class R> const std::vector<FieldInfo>& RecordFields()
{
    static const std::vector<FieldInfo> fields = []
    {
        std::vector<FieldInfo> out;
        TypeBuilder<R> builder(out);
        R::Describe(builder);
        return out;
    }();
    return fields;
}

/// A scene-data record points the references among its fields through the map.
template <Describable R> struct ReferenceRebind<R>
{
    static constexpr bool HOLDS_REFERENCES = true;
    static void Rebind(R& record, const ReferenceMap& map)
    {
        for (const FieldInfo& f : RecordFields<R>())
            if (f.rebind)
                f.rebind(&record, map);
    }
};

/// Fills `object`'s fields from a JSON object node; unknown keys are errors.
void ReadFields(void* object, const std::vector<FieldInfo>& fields, const DataNode& node, LoadContext& ctx,
                std::initializer_list<std::string_view> ignoredKeys = {});

} // namespace Platform

#include "platform/core/data/FieldCodec.h"
