#pragma once
#include "platform/render/gpu/SceneRenderer.h"
#include "platform/render/gpu/SpriteBatch.h"

#include <memory>
#include <string>

namespace Platform
{

class ImGuiLayer;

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
    /// The immediate-mode GUI, made on first use; nullptr (logged once) if it cannot be.
    ImGuiLayer* Gui();

private:
    Renderer() = default;
    SceneRenderer m_scene;
    SpriteBatch m_sprites;
    std::unique_ptr<ImGuiLayer> m_gui;
    bool m_guiFailed = false;
};

} // namespace Platform
