/*
 * Places a gem's look from its parent body's position and its own running time, writing world
 * position and rotation so that the body's tumbling never turns it.
 */
#include "game/gems/GemLook.h"

#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/time/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"

#include <cmath>

using namespace Platform;

namespace Pellora
{

void GemLook::Describe(TypeBuilder<GemLook>& t)
{
    t.Field("m_spinSpeed", &GemLook::m_spinSpeed);
    t.Field("m_hover", &GemLook::m_hover);
    t.Field("m_bob", &GemLook::m_bob);
    t.Field("m_bobRate", &GemLook::m_bobRate);
}

void GemLook::LateUpdate()
{
    if (!Application::UpdatesVisuals())
        return;
    m_time += Time::DeltaTime();
    Transform& self = GetTransform();
    const Transform* body = self.Parent();
    if (!body)
        return;
    // The rate is in full cycles a second, hence the two pi: at 2.5 one bob takes 0.4 s, and the
    // height runs between 0.07 and 0.23 over the body.
    const float bob = m_bob * std::sin(m_time * m_bobRate * 2.0f * Mathf::PI);
    self.SetPositionAndRotation(body->Position() + Vec3::Up() * (m_hover + bob),
                                Quat::AngleAxis(m_time * m_spinSpeed, Vec3::Up()));
}

} // namespace Pellora
