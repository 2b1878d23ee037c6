/*
 * Registers an image's sprite path and aspect flag after the Graphic fields.
 */
#include "platform/ui/Image.h"

namespace Platform::UI
{

void Image::Describe(TypeBuilder<Image>& t)
{
    t.Base<Graphic>();
    t.Field("sprite", &Image::m_sprite);
    t.Field("preserveAspect", &Image::m_preserveAspect);
}

} // namespace Platform::UI
