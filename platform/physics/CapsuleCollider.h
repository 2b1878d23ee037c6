#pragma once
#include "platform/physics/Collider.h"

namespace Platform
{

/// A capsule collider. Scene data: "m_radius" (0.5), "m_height" (2, end to end)
/// and "m_direction" (the axis it lies along: 0 x, 1 y, 2 z), and the base fields.
class CapsuleCollider : public Collider
{
public:
    /// Plain settings only: templates of it are copied (CopiedFromTemplates).
    using CopiedFromTemplates = CapsuleCollider;

    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    float Height() const { return m_height; }
    int Direction() const { return m_direction; }
    ColliderShape Shape() const override;

    static void Describe(TypeBuilder<CapsuleCollider>& t);

private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
};

} // namespace Platform
