/*
 * Brings up the scene renderer and sprite batch together, adds the GUI layer on demand, and frees
 * the shared textures at the end.
 */
#include "platform/render/gpu/Renderer.h"

#include "platform/core/runtime/Log.h"
#include "platform/render/Font.h"
#include "platform/render/Texture.h"
#include "platform/render/gpu/ImGuiLayer.h"

namespace Platform
{

std::unique_ptr<Renderer> Renderer::Create(std::string* error)
{
    std::unique_ptr<Renderer> renderer(new Renderer());
    if (!renderer->m_scene.Initialize(error) || !renderer->m_sprites.Initialize(error))
        return nullptr;
    return renderer;
}

ImGuiLayer* Renderer::Gui()
{
    if (!m_gui && !m_guiFailed)
    {
        std::string error;
        m_gui = ImGuiLayer::Create(&error);
        if (!m_gui)
        {
            // Remembered so that later calls return null at once instead of retrying and logging
            // again.
            m_guiFailed = true;
            Log::Error("Renderer: the immediate-mode GUI is not available: " + error);
        }
    }
    return m_gui.get();
}

Renderer::~Renderer()
{
    // The scene renderer and sprite batch are destroyed after this body.
    m_gui.reset();
    Texture::ReleaseAllGlCopies();
    if (Font* font = Font::Default())
        font->ReleaseGlTexture();
}

} // namespace Platform
