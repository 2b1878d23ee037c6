#include "app/services/OverrideSprite.h"

#include "platform/core/objects/GameObject.h"

using Platform::UI::MaterialPropertyBlock;
using Platform::UI::SpriteRenderer;
using Platform::UI::TextureRef;

namespace BaseSystem
{

int OverrideSprite::idMainTex()
{
    static const int id = MaterialPropertyBlock::PropertyToID("_MainTex");
    return id;
}

void OverrideSprite::Init()
{
    m_block = std::make_unique<MaterialPropertyBlock>();
    SpriteRenderer* renderer = GetComponent<SpriteRenderer>();
    if (!renderer)
        renderer = &GetGameObject().AddComponent<SpriteRenderer>(); // the component needs one to work on
    m_sprite = renderer;
    // Start from what others already set on the renderer, so their values survive.
    renderer->GetPropertyBlock(*m_block);
}

void OverrideSprite::SetOverrideTexture(TextureRef texture)
{
    m_texture = std::move(texture);
    if (!m_block)
        Init();
    m_block->SetTexture(idMainTex(), m_texture);
}

void OverrideSprite::Awake()
{
    Init();
    // Init has just replaced the block, so the stored texture must be put in again.
    SetOverrideTexture(m_texture);
}

void OverrideSprite::LateUpdate()
{
    if (SpriteRenderer* renderer = m_sprite.Get(); renderer && m_block)
        renderer->SetPropertyBlock(*m_block);
}

void OverrideSprite::Describe(Platform::TypeBuilder<OverrideSprite>& t)
{
    t.Field("m_texture", &OverrideSprite::m_texture);
}

} // namespace BaseSystem
