#pragma once
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteBatch.h"

#include <memory>
#include <string>

namespace Platform
{

/// The GPU side of drawing, for one GL context: the instanced scene renderer and
/// the sprite batch. Destroying it frees the textures and the font atlas made
/// on this context, so it must go before the context does.
class Renderer
{
public:
    /// Builds the shaders on the current context; nullptr with the reason on failure.
    static std::unique_ptr<Renderer> Create(std::string* error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SceneRenderer& Scene() { return m_scene; }
    SpriteBatch& Sprites() { return m_sprites; }

private:
    Renderer() = default;
    SceneRenderer m_scene;
    SpriteBatch m_sprites;
};

} // namespace Platform
