#pragma once
#include "platform/physics/Collider.h"

namespace Platform
{

/// A box collider. Scene data: "m_size" (edge lengths, default 1 x 1 x 1) and the base fields.
class BoxCollider : public Collider
{
public:
    /// Plain settings only: templates of it are copied (CopiedFromTemplates).
    using CopiedFromTemplates = BoxCollider;

    Vec3 Size() const { return m_size; }
    void SetSize(Vec3 size);
    ColliderShape Shape() const override { return ColliderShape::Box(m_size, m_center); }

    static void Describe(TypeBuilder<BoxCollider>& t);

private:
    Vec3 m_size{1, 1, 1};
};

} // namespace Platform
