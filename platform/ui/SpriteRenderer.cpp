#include "platform/ui/SpriteRenderer.h"

namespace Platform::UI
{

TextureRef SpriteRenderer::MainTexture() const
{
    static const int mainTex = MaterialPropertyBlock::PropertyToID("_MainTex");
    // An empty override has nothing to show instead, so the sprite's own texture stays.
    TextureRef overridden = m_propertyBlock.GetTexture(mainTex);
    return overridden.IsEmpty() ? m_sprite : overridden;
}

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t)
{
    t.Field("m_sprite", &SpriteRenderer::m_sprite);
    t.Field("m_color", &SpriteRenderer::m_color);
    t.Field("m_sortingOrder", &SpriteRenderer::m_sortingOrder);
}

} // namespace Platform::UI
