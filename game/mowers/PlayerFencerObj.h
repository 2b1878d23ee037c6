#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/math/Vec3.h"

namespace Platform
{
class Animator;
class Rigidbody;
namespace UI
{
class Joystick;
}
} // namespace Platform

namespace Pellora
{

class GameManager;

/// A player character that walks with the joystick in place of the mower:
/// faster, turning almost at once, without wheel or hand placement, and
/// leaving the rigid body's velocity alone. Still outside play.
class PlayerFencerObj : public Platform::Component
{
public:
    /// First frame: the game flow controller, rigid body and animator.
    void Start() override;
    /// Every physics step: the joystick's direction in world axes, eased turn, move.
    void FixedUpdate() override;

    float Speed() const { return m_speed; }

    static void Describe(Platform::TypeBuilder<PlayerFencerObj>& t);

private:
    Platform::Handle<GameManager> m_gameManager;
    Platform::Handle<Platform::UI::Joystick> m_joystick;
    Platform::Vec3 m_moveDir;
    float m_speed = 5.0f;
    float m_rotSpeed = 50.0f;
    Platform::Handle<Platform::Rigidbody> m_rigidbody;
    Platform::Handle<Platform::Animator> m_animator;
};

} // namespace Pellora
