#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/math/Vec3.h"

namespace Pellora
{

/// A label that follows a target object at a fixed world offset; its rotation is left alone.
class UICharaText : public Platform::Component
{
public:
    /// Every frame: position = target position + offset (nothing while the target is gone).
    void Update() override;

    Platform::Transform* Target() const { return m_target.Get(); }
    void SetTarget(Platform::Transform* target) { m_target = target; }
    Platform::Vec3 Offset() const { return m_offset; }
    void SetOffset(Platform::Vec3 offset) { m_offset = offset; }

    static void Describe(Platform::TypeBuilder<UICharaText>& t);

private:
    Platform::Handle<Platform::Transform> m_target;
    Platform::Vec3 m_offset;
};

} // namespace Pellora
