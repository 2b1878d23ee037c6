/*
 * Turns two input axes into a force on this object's rigid body at each physics step. Start looks
 * the body up; if there is none it logs an error and FixedUpdate does nothing.
 */
#include "game/sway/Player.h"

#include "platform/core/runtime/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"

using namespace Platform;

namespace Pellora
{

void Player::Describe(TypeBuilder<Player>& t)
{
    t.Field("speed", &Player::speed);
}

void Player::Start()
{
    rb = GetComponent<Rigidbody>();
    if (!rb)
        Log::Error("Pellora.Player on '" + Name() +
                   "': no Rigidbody on the object; the pawn cannot be pushed");
}

void Player::FixedUpdate()
{
    // The direction is not normalised: both axes at 1 push with about 1.41 x speed.
    if (Rigidbody* body = rb.Get())
        body->AddForce(Vec3(Input::GetAxis("Horizontal"), 0.0f, Input::GetAxis("Vertical")) * speed,
                       ForceMode::Force);
}

} // namespace Pellora
