#pragma once
#include <cstdint>

namespace Platform
{

/// How a mesh is shaded. Each kind is one shader setup; a batch is one mesh
/// drawn with one kind. The engine's own kinds come first; a game adds kinds
/// with shader code of their own (MaterialLibrary::Add), numbered after them.
enum class MaterialKind : uint8_t
{
    Lit,         ///< directional light, ambient and fog
    Unlit,       ///< the colour as it is (fog still applies)
    Transparent, ///< lit, alpha-blended, drawn after the opaque batches
    Additive,    ///< unlit, added onto what is behind (sparkles)
};
inline constexpr int BUILTIN_MATERIAL_KINDS = 4;
/// Most kinds there can be, the engine's and the added ones.
inline constexpr int MAX_MATERIAL_KINDS = 16;

} // namespace Platform
