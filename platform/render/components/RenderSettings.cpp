/*
 * Enters the component into the render system when it awakes and takes it out again on
 * destruction; the rest binds scene-data keys to its fields.
 */
#include "platform/render/components/RenderSettings.h"

#include "platform/core/engine/Engine.h"
#include "platform/render/RenderSystem.h"

namespace Platform
{

void RenderSettings::Awake()
{
    RenderSystem::Join(*this);
}

RenderSettings::~RenderSettings()
{
    // Runs even for a component that never awoke, whose m_renderIndex is still -1.
    RenderSystem::Leave(*this);
}

void RenderSettings::Describe(TypeBuilder<RenderSettings>& t)
{
    t.Field("m_ambientSky", &RenderSettings::m_ambientSky);
    t.Field("m_ambientGround", &RenderSettings::m_ambientGround);
    t.Field("m_fog", &RenderSettings::m_fog);
    t.Field("m_fogColor", &RenderSettings::m_fogColor);
    t.Field("m_fogStart", &RenderSettings::m_fogStart);
    t.Field("m_fogEnd", &RenderSettings::m_fogEnd);
}

} // namespace Platform
