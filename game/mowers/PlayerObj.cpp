/*
 * Drives the mower from the stick in each physics step, using the handles and fields of CharaBase.
 * Input is read first, blanked outside play, then used for the turn, the move and the wheel, and
 * last for the animator, which is updated even when the mower stands still.
 */
#include "game/mowers/PlayerObj.h"

#include "game/field/FieldBounds.h"
#include "platform/anim/Animator.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/time/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"

using namespace Platform;

namespace Pellora
{

void PlayerObj::Describe(TypeBuilder<PlayerObj>& t)
{
    t.Base<CharaBase>();
    t.Field("m_joystick", &PlayerObj::m_joystick);
}

UI::Joystick* PlayerObj::Joystick() const
{
    return m_joystick.Get();
}

void PlayerObj::FixedUpdate()
{
    const float step = Time::DeltaTime();
    Rigidbody* body = m_rigidbody.Get();
    // Clears velocity left by earlier contacts, so that the mower doesn't drift on between moves.
    if (body)
        body->SetVelocity(Vec3::Zero());

    Vec3 in;
    if (const UI::Joystick* stick = m_joystick.Get())
        in = {stick->Horizontal(), 0.0f, stick->Vertical()};
    if (!IsGamePlay())
        in = Vec3::Zero();

    if (in.x != 0.0f || in.z != 0.0f)
    {
        m_moveDir = in * m_speed * step;
        Transform& t = GetTransform();
        const Quat target = Quat::LookRotation(in, Vec3::Up());
        // Eases by a share of the remaining angle: rate 2 over a 0.02 s step closes 4 % of it.
        t.SetRotation(Quat::Slerp(t.Rotation(), target, m_rotSpeed * step));
        if (body)
            body->MovePosition(FieldBounds::KeepInside(t.Position() + m_moveDir));
        if (Transform* wheel = m_wheel.Get())
            wheel->Rotate(Vec3::Right(), in.Length() * m_wheelRotSpeed * step);
    }
    if (Animator* animator = m_animator.Get())
        animator->SetFloat("Speed", in.Length(), SPEED_DAMP_TIME, step);
}

} // namespace Pellora
