#pragma once
#include "platform/physics/Collider.h"

namespace Platform
{

/// A sphere collider. Scene data: "m_radius" (default 0.5) and the base fields.
/// The radius may change every physics step (a growing search sphere) at the cost of a tree update.
class SphereCollider : public Collider
{
public:
    /// Plain settings only: templates of it are copied (CopiedFromTemplates).
    using CopiedFromTemplates = SphereCollider;

    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    ColliderShape Shape() const override { return ColliderShape::Sphere(m_radius, m_center); }

    static void Describe(TypeBuilder<SphereCollider>& t);

private:
    float m_radius = 0.5f;
};

} // namespace Platform
