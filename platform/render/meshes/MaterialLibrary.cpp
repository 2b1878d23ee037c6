/*
 * Keeps the material kinds in two lists shared by the whole program: the names of all kinds, where
 * the position is the kind's value, and the shader code of the added ones. Add extends both
 * together, so kind 4 is entry 0 of the shader list. Find goes from name to kind, Shader from kind
 * to code.
 */
#include "platform/render/meshes/MaterialLibrary.h"

#include "platform/core/runtime/Assert.h"

#include <algorithm>

namespace Platform
{

namespace
{

std::vector<std::string>& KindNames()
{
    // Built on the first call, so kinds can be added during static initialisation. The order must
    // match the MaterialKind values.
    static std::vector<std::string> names{"Lit", "Unlit", "Transparent", "Additive"};
    return names;
}

// The added kinds' code, in the order of their kinds after the engine's.
std::vector<MaterialShader>& AddedShaders()
{
    static std::vector<MaterialShader> shaders;
    return shaders;
}

} // namespace

MaterialKind MaterialLibrary::Add(std::string_view name, MaterialShader shader)
{
    if (std::optional<MaterialKind> existing = Find(name))
    {
        const int index = static_cast<int>(*existing) - BUILTIN_MATERIAL_KINDS;
        PELLORA_ASSERT(index >= 0, "the engine's own material kinds cannot be replaced");
        AddedShaders()[static_cast<size_t>(index)] = std::move(shader);
        return *existing;
    }
    std::vector<std::string>& names = KindNames();
    const bool room = names.size() < MAX_MATERIAL_KINDS;
    PELLORA_ASSERT(room, "too many material kinds: raise MAX_MATERIAL_KINDS");
    // When the list is full, nothing is stored and the caller gets Lit.
    if (!room)
        return MaterialKind::Lit;
    names.emplace_back(name);
    // Growing the list may move its entries, so a pointer obtained from Shader may not outlive
    // this call.
    AddedShaders().push_back(std::move(shader));
    return static_cast<MaterialKind>(names.size() - 1);
}

std::optional<MaterialKind> MaterialLibrary::Find(std::string_view name)
{
    const std::vector<std::string>& names = KindNames();
    auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end())
        return std::nullopt;
    return static_cast<MaterialKind>(it - names.begin());
}

const MaterialShader* MaterialLibrary::Shader(MaterialKind kind)
{
    // For an engine kind the subtraction is negative and wraps to a huge index; the test on `kind`
    // below rules that out.
    const size_t index = static_cast<size_t>(static_cast<int>(kind) - BUILTIN_MATERIAL_KINDS);
    const std::vector<MaterialShader>& shaders = AddedShaders();
    return static_cast<int>(kind) >= BUILTIN_MATERIAL_KINDS && index < shaders.size() ? &shaders[index]
                                                                                      : nullptr;
}

const std::vector<std::string>& MaterialLibrary::Names()
{
    return KindNames();
}

} // namespace Platform
