#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/math/Rgba.h"

namespace Platform
{

/// A directional light shining along its transform's forward. The first
/// active one lights the scene; without one a soft default sun is used.
class Light : public Component
{
public:
    ~Light() override;
    void Awake() override;

    Rgba Color() const { return m_color; }
    void SetColor(Rgba color) { m_color = color; }
    float Intensity() const { return m_intensity; }
    void SetIntensity(float intensity) { m_intensity = intensity; }

    static void Describe(TypeBuilder<Light>& t);

private:
    Rgba m_color{1.0f, 0.97f, 0.9f, 1.0f};
    float m_intensity = 0.85f;
    friend class RenderSystem;
    int m_renderIndex = -1;
};

} // namespace Platform
