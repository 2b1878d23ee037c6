#pragma once
#include "platform/ui/Graphic.h"

#include <string>

namespace Platform::UI
{

/// A rectangle filled with a sprite (an image file under assets/, by path
/// without extension) tinted by the colour, or with the plain colour when no
/// sprite is set.
class Image : public Graphic
{
public:
    /// Asset path of the sprite ("UI/Hand"); empty draws a plain rectangle.
    const std::string& Sprite() const { return m_sprite; }
    void SetSprite(std::string sprite) { m_sprite = std::move(sprite); }
    /// Keep the sprite's proportions inside the rectangle.
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve) { m_preserveAspect = preserve; }

    static void Describe(TypeBuilder<Image>& t);

private:
    std::string m_sprite;
    bool m_preserveAspect = false;
};

} // namespace Platform::UI
