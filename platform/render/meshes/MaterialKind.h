#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Platform
{

/// How a mesh is shaded. Each kind is one shader setup; a batch is one mesh
/// drawn with one kind.
enum class MaterialKind : uint8_t
{
    Lit,         ///< directional light, ambient and fog
    Unlit,       ///< the colour as it is (fog still applies)
    Grass,       ///< lit, and bent away from the "_Positions" points and by a light wind
    Transparent, ///< lit, alpha-blended, drawn after the opaque batches
    Additive,    ///< unlit, added onto what is behind (sparkles)
    Mown,        ///< lit ground of short grass: each tile a shade apart from its neighbours, finely speckled
};
inline constexpr int MATERIAL_KIND_COUNT = 6;

/// The kinds' names in value order, as scene data writes them.
inline const std::vector<std::string>& MaterialKindNames()
{
    static const std::vector<std::string> names{"Lit", "Unlit", "Grass", "Transparent", "Additive", "Mown"};
    return names;
}

} // namespace Platform
