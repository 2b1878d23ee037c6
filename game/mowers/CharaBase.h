#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/math/Vec3.h"

namespace Platform
{
class Rigidbody;
class Animator;
} // namespace Platform

namespace Pellora
{

class GameManager;

/// The mower base: what every mower shares, driving speed and turn rate, the
/// rigid body and animator of its root object, the spinning wheel, the hand
/// targets the driver's hands are pinned to, and the game flow controller.
/// Cutting is the tiles' business: a mower only drives its blade (a child
/// tagged "Cutter") over them.
class CharaBase : public Platform::Component
{
public:
    /// Before the first frame: looks up the rigid body, the animator and the game flow controller.
    void Start() override;
    /// Animation IK pass: pins both hands to their targets.
    void OnAnimatorIK(int layerIndex) override;

    /// Driving speed in world units per second at full deflection.
    float Speed() const { return m_speed; }

    /// Where this mower is heading, for the other mowers to read: a computer mower's goal, else nullptr
    /// (a mower steered by hand shows no goal).
    virtual Platform::Transform* Target() const { return nullptr; }

    static void Describe(Platform::TypeBuilder<CharaBase>& t);

protected:
    /// Whether the scene's game flow controller has a game in play; false without one.
    bool IsGamePlay() const;

    float m_speed = 2.0f;
    float m_rotSpeed = 2.0f;
    Platform::Handle<Platform::Rigidbody> m_rigidbody;
    Platform::Handle<Platform::Animator> m_animator;
    Platform::Vec3 m_moveDir;
    Platform::Handle<Platform::Transform> m_wheel;
    float m_wheelRotSpeed = 10.0f;
    Platform::Handle<Platform::Transform> m_rightHand;
    Platform::Handle<Platform::Transform> m_leftHand;
    Platform::Handle<GameManager> m_gameManager;
};

} // namespace Pellora
