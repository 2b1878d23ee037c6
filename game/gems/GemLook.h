#pragma once
#include "platform/core/data/ComponentRegistry.h"

namespace Pellora
{

/// How a gem shows while it lies on the field: upright over the body that
/// tumbles and rolls, turning slowly and bobbing a little, so it reads as
/// something to pick up rather than a stone. Sits on the gem's look (a child of
/// the body); drawing only, so headless runs skip it.
class GemLook : public Platform::Component
{
public:
    /// After everything has moved: the look's place and turn for this frame.
    void LateUpdate() override;

    static void Describe(Platform::TypeBuilder<GemLook>& t);

private:
    /// Degrees a second about the vertical; height over the body's origin; bob height and rate (per second).
    float m_spinSpeed = 120.0f;
    float m_hover = 0.15f;
    float m_bob = 0.08f;
    float m_bobRate = 2.5f;
    float m_time = 0.0f;
};

} // namespace Pellora
