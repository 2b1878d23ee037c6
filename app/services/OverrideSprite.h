#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/objects/Component.h"
#include "platform/core/objects/Handle.h"
#include "platform/ui/MaterialPropertyBlock.h"
#include "platform/ui/SpriteRenderer.h"

#include <memory>

namespace BaseSystem
{

/// Makes the sprite renderer on its object draw another texture in place of
/// the sprite's own, through the renderer's per-renderer property values, so
/// the sprite, the shared material and everything sharing them stay as they
/// are. The values are applied in every late pass, after all per-frame steps.
class OverrideSprite final : public Platform::Component
{
public:
    /// The replacement texture (empty: none).
    const Platform::UI::TextureRef& overrideTexture() const { return m_texture; }
    /// Stores the texture and puts it into the property set (creating the set
    /// first if needed); the renderer shows it from the next late pass on.
    void SetOverrideTexture(Platform::UI::TextureRef texture);

    /// Creates the property set and puts the scene data's texture into it.
    void Awake() override;
    /// Applies the property set to the renderer.
    void LateUpdate() override;

    static void Describe(Platform::TypeBuilder<OverrideSprite>& t);

private:
    void Init();
    /// The numeric id of the main-texture property, looked up once.
    static int idMainTex();

    Platform::UI::TextureRef m_texture;
    Platform::Handle<Platform::UI::SpriteRenderer> m_sprite;
    std::unique_ptr<Platform::UI::MaterialPropertyBlock> m_block;
};

} // namespace BaseSystem
