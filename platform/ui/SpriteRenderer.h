#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/objects/Component.h"
#include "platform/math/Rgba.h"
#include "platform/ui/MaterialPropertyBlock.h"

namespace Platform::UI
{

/// Draws a 2D sprite in the world with the shared sprite material. Besides the
/// sprite and its tint it keeps the renderer's own shader property values,
/// which the renderer lays over the material for this object only; a
/// "_MainTex" texture there is drawn in place of the sprite's own.
class SpriteRenderer : public Component
{
public:
    /// The sprite's texture; shared with every renderer that shows the same sprite.
    const TextureRef& Sprite() const { return m_sprite; }
    void SetSprite(TextureRef sprite) { m_sprite = std::move(sprite); }
    /// Tint multiplied into the sprite.
    Rgba Color() const { return m_color; }
    void SetColor(Rgba color) { m_color = color; }
    /// Draw order among sprites: higher draws later (on top).
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    /// Overwrites `block` with this renderer's property values.
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = m_propertyBlock; }
    /// Replaces this renderer's property values with a copy of `block`.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { m_propertyBlock = block; }
    /// The renderer's own values as they stand (what the renderer draws with).
    const MaterialPropertyBlock& PropertyBlock() const { return m_propertyBlock; }
    /// True once any per-renderer value is set.
    bool HasPropertyBlock() const { return !m_propertyBlock.IsEmpty(); }
    /// The texture the renderer draws: a non-empty per-renderer "_MainTex", else the sprite's.
    TextureRef MainTexture() const;

    static void Describe(TypeBuilder<SpriteRenderer>& t);

private:
    TextureRef m_sprite;
    Rgba m_color = Rgba::White();
    int m_sortingOrder = 0;
    MaterialPropertyBlock m_propertyBlock;
};

} // namespace Platform::UI
