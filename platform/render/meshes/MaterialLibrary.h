#pragma once
#include "platform/render/meshes/MaterialKind.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{

class ShaderUniforms;

/// The shader code of a material kind that a game adds: GLSL ES 3.00 pasted
/// into the instanced mesh shader and run only for that kind's batches, which
/// are drawn lit and opaque.
struct MaterialShader
{
    /// Uniforms (and helper functions) the vertex code reads.
    std::string vertexDeclarations;
    /// Runs in the vertex stage once `world` and `normal` (vec3) are known; it may
    /// change them and `vShade` (1 unless set). At hand: `aPosition` (the mesh's
    /// own), the instance's matrix rows `iRow0`..`iRow2` (the origin in their w),
    /// `uTime` (seconds).
    std::string vertex;
    /// Runs in the fragment stage before the lighting; it may change `color`
    /// (vec3). At hand: `vWorld`, `vShade`.
    std::string fragment;
    /// Sets the kind's own uniforms once per frame before the batches draw; may be null.
    void (*setUniforms)(ShaderUniforms& uniforms) = nullptr;
};

/// The material kinds by name, as scene data writes them ("m_material"): the
/// engine's own ("Lit", "Unlit", "Transparent", "Additive") and the ones a game
/// adds with their shader code. Add them before the renderer starts: its mesh
/// shader is built then, with the code of every kind added so far.
class MaterialLibrary
{
public:
    /// Adds a kind under a name with its shader code; the same name again
    /// replaces the code and keeps the kind. Returns the kind.
    static MaterialKind Add(std::string_view name, MaterialShader shader);
    /// The kind of a name, the engine's or an added one.
    static std::optional<MaterialKind> Find(std::string_view name);
    /// The shader code of an added kind; nullptr for the engine's own.
    static const MaterialShader* Shader(MaterialKind kind);
    /// Every kind's name in value order; it grows as kinds are added.
    static const std::vector<std::string>& Names();
};

} // namespace Platform
