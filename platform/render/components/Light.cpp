/*
 * Joins a light to the render system, takes it out again on destruction, and names its scene data
 * fields.
 */
#include "platform/render/components/Light.h"

#include "platform/core/engine/Engine.h"
#include "platform/render/RenderSystem.h"

namespace Platform
{

void Light::Awake()
{
    RenderSystem::Join(*this);
}

Light::~Light()
{
    RenderSystem::Leave(*this);
}

void Light::Describe(TypeBuilder<Light>& t)
{
    t.Field("m_color", &Light::m_color);
    t.Field("m_intensity", &Light::m_intensity);
}

} // namespace Platform
