/*
 * Rescales a label by its distance to the main camera, then shifts it vertically to hold its
 * pivot. The shift stays in the object's position, so the next frame undoes it before measuring.
 */
#include "game/hud/UIReadableSize.h"

#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Application.h"
#include "platform/render/components/Camera.h"

#include <algorithm>

using namespace Platform;

namespace Pellora
{

void UIReadableSize::Describe(TypeBuilder<UIReadableSize>& t)
{
    t.Field("m_referenceDistance", &UIReadableSize::m_referenceDistance);
    t.Field("m_pivotBelow", &UIReadableSize::m_pivotBelow);
    t.Field("m_minScale", &UIReadableSize::m_minScale);
}

float UIReadableSize::ScaleFor(float distance, float reference, float minScale)
{
    // Reference 32, minScale 1: distance 48 gives 1.5, distance 16 stays at 1.
    return reference > 0.0f ? std::max(std::min(minScale, 1.0f), distance / reference) : 1.0f;
}

void UIReadableSize::Start()
{
    m_baseScale = GetTransform().LocalScale();
}

void UIReadableSize::LateUpdate()
{
    if (!Application::UpdatesVisuals())
        return;
    const Camera* camera = Camera::Main();
    if (!camera)
        return;
    Transform& self = GetTransform();
    Vec3 position = self.Position();
    // Otherwise the lift would pile up each frame. On the first frame m_lift is 0, so a match
    // changes nothing.
    if (position == m_placed)
        position -= Vec3::Up() * m_lift;
    const float scale = ScaleFor(Vec3::Distance(position, camera->GetTransform().Position()),
                                 m_referenceDistance, m_minScale);
    self.SetLocalScale(m_baseScale * scale);
    m_lift = m_pivotBelow * (scale - 1.0f);
    m_placed = position + Vec3::Up() * m_lift;
    self.SetPosition(m_placed);
}

} // namespace Pellora
