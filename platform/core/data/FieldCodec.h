#pragma once
// How each kind of field reads its scene-data value. A wrong kind is reported
// through the LoadContext (file, object path, field) and leaves the field as it was.
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/data/TemplateRef.h"
#include "platform/core/objects/Handle.h"
#include "platform/math/Quat.h"
#include "platform/math/Rgba.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/math/Vec4.h"

#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace Platform
{

namespace FieldRead
{
bool Number(const DataNode& v, double& out, LoadContext& ctx);
bool Floats(const DataNode& v, float* out, size_t count, LoadContext& ctx);
bool EnumValue(const DataNode& v, int64_t& out, LoadContext& ctx);
/// Resolves an object reference node: "/path" or {"object": "/path"}.
GameObject* Object(const DataNode& v, LoadContext& ctx);
/// The component named by {"component": "Type.Name"} on `object`, or nullptr.
Component* NamedComponent(const DataNode& v, GameObject& object, LoadContext& ctx);
TemplateRef Template(const DataNode& v, LoadContext& ctx);
} // namespace FieldRead

template <class T> struct FieldCodec
{
    static void Read(const DataNode& v, T& out, LoadContext& ctx)
    {
        if constexpr (std::is_enum_v<T>)
        {
            int64_t value = 0;
            if (FieldRead::EnumValue(v, value, ctx))
                out = static_cast<T>(value);
        }
        else if constexpr (std::is_integral_v<T>)
        {
            double d = 0;
            if (!FieldRead::Number(v, d, ctx))
                return;
            // Converting a number the type cannot hold is undefined behaviour; report it instead.
            constexpr double upper = static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2.0;
            constexpr double lower =
                std::is_signed_v<T> ? static_cast<double>(std::numeric_limits<T>::lowest()) : 0.0;
            if (d >= lower && d < upper)
                out = static_cast<T>(d);
            else
                ctx.Error("the number " + v.Excerpt() + " does not fit this whole-number field");
        }
        else if constexpr (std::is_floating_point_v<T>)
        {
            double d = 0;
            if (FieldRead::Number(v, d, ctx))
                out = static_cast<T>(d);
        }
        else if constexpr (Describable<T>)
        {
            if (!v.IsObject())
            {
                ctx.Error("expected an object, got " + std::string(v.KindName()));
                return;
            }
            ReadFields(&out, RecordFields<T>(), v, ctx);
        }
        else
        {
            static_assert(sizeof(T) == 0, "no scene-data codec for this field type");
        }
    }
};

template <> struct FieldCodec<bool>
{
    static void Read(const DataNode& v, bool& out, LoadContext& ctx)
    {
        if (v.IsBool())
            out = v.AsBool();
        else
            ctx.Error("expected true or false, got " + std::string(v.KindName()));
    }
};

template <> struct FieldCodec<std::string>
{
    static void Read(const DataNode& v, std::string& out, LoadContext& ctx)
    {
        if (v.IsString())
            out = v.AsString();
        else
            ctx.Error("expected a string, got " + std::string(v.KindName()));
    }
};

template <> struct FieldCodec<Vec2>
{
    static void Read(const DataNode& v, Vec2& out, LoadContext& ctx)
    {
        float f[2];
        if (FieldRead::Floats(v, f, 2, ctx))
            out = {f[0], f[1]};
    }
};

template <> struct FieldCodec<Vec3>
{
    static void Read(const DataNode& v, Vec3& out, LoadContext& ctx)
    {
        float f[3];
        if (FieldRead::Floats(v, f, 3, ctx))
            out = {f[0], f[1], f[2]};
    }
};

template <> struct FieldCodec<Vec4>
{
    static void Read(const DataNode& v, Vec4& out, LoadContext& ctx)
    {
        float f[4];
        if (FieldRead::Floats(v, f, 4, ctx))
            out = {f[0], f[1], f[2], f[3]};
    }
};

/// Rotations are written as Euler angles in degrees, [x, y, z].
template <> struct FieldCodec<Quat>
{
    static void Read(const DataNode& v, Quat& out, LoadContext& ctx)
    {
        float f[3];
        if (FieldRead::Floats(v, f, 3, ctx))
            out = Quat::Euler(f[0], f[1], f[2]);
    }
};

/// Colours are [r, g, b] or [r, g, b, a] in 0..1.
template <> struct FieldCodec<Rgba>
{
    static void Read(const DataNode& v, Rgba& out, LoadContext& ctx)
    {
        float f[4] = {0, 0, 0, 1};
        if (v.IsArray() && v.Size() == 3 && FieldRead::Floats(v, f, 3, ctx))
            out = {f[0], f[1], f[2], 1.0f};
        else if (FieldRead::Floats(v, f, 4, ctx))
            out = {f[0], f[1], f[2], f[3]};
    }
};

template <class V> struct FieldCodec<std::vector<V>>
{
    static void Read(const DataNode& v, std::vector<V>& out, LoadContext& ctx)
    {
        if (!v.IsArray())
        {
            ctx.Error("expected an array, got " + std::string(v.KindName()));
            return;
        }
        out.clear();
        out.resize(v.Size());
        std::string field = ctx.fieldName;
        for (size_t i = 0; i < v.Size(); ++i)
        {
            ctx.fieldName = field + "[" + std::to_string(i) + "]";
            LoadContext::ElementScope element(ctx, &out, i, &ElementAt);
            FieldCodec<V>::Read(v[i], out[i], ctx);
        }
        ctx.fieldName = field;
    }

private:
    static void* ElementAt(void* vector, size_t index)
    {
        auto& elements = *static_cast<std::vector<V>*>(vector);
        return index < elements.size() ? static_cast<void*>(&elements[index]) : nullptr;
    }
};

/// null is a deliberate "none"; a path that does not load is reported here. Either way
/// the empty reference keeps the place it was read from, for Instantiate's message.
template <> struct FieldCodec<TemplateRef>
{
    static void Read(const DataNode& v, TemplateRef& out, LoadContext& ctx)
    {
        out = v.IsNull() ? TemplateRef() : FieldRead::Template(v, ctx);
        if (!out)
            out = TemplateRef::EmptyFrom(ctx.Where());
    }
    /// A field the data leaves out is empty too, and says where.
    static void Absent(TemplateRef& out, LoadContext& ctx)
    {
        if (!out && out.Origin().empty())
            out = TemplateRef::EmptyFrom(ctx.Where());
    }
};

/// References to objects and components resolve after the whole file is built.
/// The context finds the field again then (see LoadContext::Defer), so a later
/// entry that refills the same field cannot leave it pointing at freed memory;
/// null resolves in the same order, so the later entry wins either way.
template <class T> struct FieldCodec<Handle<T>>
{
    static void Read(const DataNode& v, Handle<T>& out, LoadContext& ctx)
    {
        if (v.IsNull())
        {
            out.Reset();
            if (ctx.InComponent())
                ctx.Defer(&out, [](LoadContext&, void* field) { static_cast<Handle<T>*>(field)->Reset(); });
            return;
        }
        DataNode node = v;
        ctx.Defer(&out,
                  [node](LoadContext& c, void* field)
                  {
                      Handle<T>& target = *static_cast<Handle<T>*>(field);
                      GameObject* object = FieldRead::Object(node, c);
                      if (!object)
                          return;
                      if constexpr (std::is_same_v<T, GameObject>)
                          target = Handle<T>(object);
                      else if constexpr (std::is_same_v<T, Transform>)
                          target = Handle<T>(&object->GetTransform());
                      else
                      {
                          T* component = nullptr;
                          if (Component* named = FieldRead::NamedComponent(node, *object, c))
                              component = dynamic_cast<T*>(named);
                          else
                              component = object->GetComponent<T>();
                          if (!component)
                          {
                              c.Error("the object '" + object->Name() +
                                      "' has no component of the referenced type");
                              return;
                          }
                          target = Handle<T>(component);
                      }
                  });
    }
};

} // namespace Platform
