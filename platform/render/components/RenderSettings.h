#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/math/Rgba.h"

namespace Platform
{

/// The scene's ambient light, fog and default background, set once per scene
/// in its data. Without one, the defaults of RenderLighting apply.
class RenderSettings : public Component
{
public:
    ~RenderSettings() override;
    void Awake() override;

    Rgba AmbientSky() const { return m_ambientSky; }
    Rgba AmbientGround() const { return m_ambientGround; }
    bool Fog() const { return m_fog; }
    void SetFog(bool on) { m_fog = on; }
    Rgba FogColor() const { return m_fogColor; }
    float FogStart() const { return m_fogStart; }
    float FogEnd() const { return m_fogEnd; }

    static void Describe(TypeBuilder<RenderSettings>& t);

private:
    Rgba m_ambientSky{0.55f, 0.6f, 0.68f, 1.0f};
    Rgba m_ambientGround{0.35f, 0.33f, 0.3f, 1.0f};
    bool m_fog = true;
    Rgba m_fogColor{0.55f, 0.78f, 0.95f, 1.0f};
    float m_fogStart = 30.0f;
    float m_fogEnd = 80.0f;
    friend class RenderSystem;
    int m_renderIndex = -1;
};

} // namespace Platform
