#pragma once
#include "platform/core/data/FieldCodec.h"
#include "platform/math/Vec4.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform::UI
{

/// A texture named by its asset path ("Textures/Gem"); empty stands for no
/// texture. The renderer loads and caches the image behind the path.
struct TextureRef
{
    std::string path;

    bool IsEmpty() const { return path.empty(); }
    bool operator==(const TextureRef&) const = default;
};

/// Shader property values for one renderer only, laid over its shared
/// material when it draws: change a texture or a value of one object without
/// touching the material or anything that shares it. Properties are named by
/// the ids of PropertyToID.
class MaterialPropertyBlock
{
public:
    /// The id of a shader property name; the same name gives the same id for the whole run.
    static int PropertyToID(std::string_view name);
    /// The name behind an id ("" for an id PropertyToID never gave).
    static std::string_view PropertyName(int id);

    void SetTexture(int id, TextureRef texture);
    void SetTexture(std::string_view name, TextureRef texture)
    {
        SetTexture(PropertyToID(name), std::move(texture));
    }
    /// The texture set under `id`, or an empty one.
    TextureRef GetTexture(int id) const;
    bool HasTexture(int id) const;

    void SetFloat(int id, float value);
    /// The float set under `id`, or 0.
    float GetFloat(int id) const;
    bool HasFloat(int id) const;

    /// Vectors also carry colours (r, g, b, a).
    void SetVector(int id, Vec4 value);
    /// The vector set under `id`, or zero.
    Vec4 GetVector(int id) const;
    bool HasVector(int id) const;

    /// Removes every value.
    void Clear();
    bool IsEmpty() const { return m_textures.empty() && m_floats.empty() && m_vectors.empty(); }

private:
    // A handful of properties per renderer: flat lists beat maps here.
    std::vector<std::pair<int, TextureRef>> m_textures;
    std::vector<std::pair<int, float>> m_floats;
    std::vector<std::pair<int, Vec4>> m_vectors;
};

} // namespace Platform::UI

namespace Platform
{

/// A texture in scene data is its asset path, or null for none.
template <> struct FieldCodec<UI::TextureRef>
{
    static void Read(const DataNode& v, UI::TextureRef& out, LoadContext& ctx)
    {
        if (v.IsNull())
            out = {};
        else if (v.IsString())
            out.path = v.AsString();
        else
            ctx.Error("expected a texture path or null, got " + std::string(v.KindName()));
    }
};

} // namespace Platform
