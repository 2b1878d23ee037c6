#pragma once
#include "platform/render/Texture.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Platform
{

/// Sprites and textures by asset path without extension ("UI/Hand" reads
/// assets/UI/Hand.png). The "Builtin/" names are drawn in code, so the game
/// needs no image files for plain shapes: "Builtin/White", "Builtin/Circle",
/// "Builtin/Ring", "Builtin/RoundedRect", "Builtin/Star", "Builtin/Glow",
/// "Builtin/Arrow" (pointing up). Loaded once and kept for the run; a missing or broken file
/// is logged once and reads as nullptr.
class TextureCache
{
public:
    static TextureCache& Instance();

    /// The texture of a path, or nullptr.
    Texture* Get(std::string_view path);
    /// Names of the built-in sprites.
    static std::vector<std::string> BuiltinNames();
    /// Forgets every texture (tests).
    void Clear() { m_textures.clear(); }

private:
    TextureCache() = default;
    std::unordered_map<std::string, std::unique_ptr<Texture>> m_textures;
};

} // namespace Platform
