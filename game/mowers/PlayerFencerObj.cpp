/*
 * Walks a character by the joystick: Start looks up the handles, and each physics step reads the
 * stick into a world direction, turns and moves the body by it, and passes its length to the
 * animator. The handles are tested again at each use, so a missing part drops only its own share
 * of the step.
 */
#include "game/mowers/PlayerFencerObj.h"

#include "game/field/FieldBounds.h"
#include "game/round/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Log.h"
#include "platform/core/time/Time.h"
#include "platform/math/Quat.h"
#include "platform/physics/Rigidbody.h"
// Joystick.h reads its RectTransform handles inline; it needs the full type first.
#include "platform/ui/RectTransform.h"

#include "platform/ui/Joystick.h"

using namespace Platform;

namespace Pellora
{

void PlayerFencerObj::Describe(TypeBuilder<PlayerFencerObj>& t)
{
    t.Field("m_joystick", &PlayerFencerObj::m_joystick);
    t.Field("m_speed", &PlayerFencerObj::m_speed);
    t.Field("m_rotSpeed", &PlayerFencerObj::m_rotSpeed);
}

void PlayerFencerObj::Start()
{
    m_gameManager = GameManager::Instance();
    m_rigidbody = GetComponent<Rigidbody>();
    m_animator = GetComponent<Animator>();
    if (!m_rigidbody)
        Log::Error("Pellora.PlayerFencerObj on '" + Name() + "': no Rigidbody on the object; it cannot move");
    if (!m_joystick)
        Log::Error("Pellora.PlayerFencerObj on '" + Name() +
                   "': m_joystick is not set; it cannot be steered");
}

void PlayerFencerObj::FixedUpdate()
{
    const float step = Time::DeltaTime();
    Vec3 in;
    if (UI::Joystick* stick = m_joystick.Get())
        in = Vec3(stick->Horizontal(), 0.0f, stick->Vertical());
    GameManager* game = m_gameManager.Get();
    // Zeroing the input instead of returning lets the animator's damped "Speed" still run down
    // once play stops.
    if (!game || !game->IsGamePlay())
        in = Vec3::Zero();
    // A zero direction gives LookRotation no heading, so a centred stick keeps the last rotation.
    if (in.x != 0.0f || in.z != 0.0f)
    {
        Transform& self = GetTransform();
        // The stick's deflection scales the move: half deflection at speed 5 over a 0.02 s step
        // gives 0.05 units.
        m_moveDir = in * m_speed * step;
        self.SetRotation(Quat::Slerp(self.Rotation(), Quat::LookRotation(in, Vec3::Up()), m_rotSpeed * step));
        if (Rigidbody* body = m_rigidbody.Get())
            body->MovePosition(FieldBounds::KeepInside(self.Position() + m_moveDir));
    }
    if (Animator* animator = m_animator.Get())
        animator->SetFloat("Speed", in.Length(), 0.1f, step);
}

} // namespace Pellora
