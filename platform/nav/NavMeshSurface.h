#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/objects/Component.h"
#include "platform/nav/NavMeshSettings.h"

#include <cstdint>

namespace Platform
{

/// Asks for a navigation mesh when the scene loads and says how to build it:
/// from the static solid colliders on the layers of "m_layerMask" (all by
/// default). Scene data: "m_layerMask", "m_agentRadius", "m_agentHeight",
/// "m_maxClimb", "m_maxSlope", "m_cellSize". One per scene; the first found is used.
class NavMeshSurface : public Component
{
public:
    void Awake() override;

    uint32_t LayerMask() const { return m_layerMask; }
    NavMeshSettings Settings() const;

    static void Describe(TypeBuilder<NavMeshSurface>& t);

private:
    uint32_t m_layerMask = 0xffffffffu;
    float m_agentRadius = 0.5f;
    float m_agentHeight = 2.0f;
    float m_maxClimb = 0.4f;
    float m_maxSlope = 45.0f;
    float m_cellSize = 0.3f;
};

} // namespace Platform
