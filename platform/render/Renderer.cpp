/*
 * Builds both drawing parts or hands back nothing, and on destruction releases GL objects that
 * textures and the default font hold.
 */
#include "platform/render/Renderer.h"

#include "platform/render/Font.h"
#include "platform/render/Texture.h"

namespace Platform
{

std::unique_ptr<Renderer> Renderer::Create(std::string* error)
{
    std::unique_ptr<Renderer> renderer(new Renderer());
    // If the scene fails, the sprites are never initialised; the early return destroys the
    // half-built renderer, so the destructor below runs then too.
    if (!renderer->m_scene.Initialize(error) || !renderer->m_sprites.Initialize(error))
        return nullptr;
    return renderer;
}

Renderer::~Renderer()
{
    Texture::ReleaseAllGlCopies();
    if (Font* font = Font::Default())
        font->ReleaseGlTexture();
}

} // namespace Platform
