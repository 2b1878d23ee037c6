/*
 * Holds what the mowers share: the fields offered to scene data, the handles found at the start,
 * and the hand placement in the animation's IK pass. Start sets the body, animator and game
 * handles that subclasses then read in their physics steps, so a subclass overriding it has to
 * call it or set them itself.
 */
#include "game/mowers/CharaBase.h"

#include "game/round/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/objects/GameObject.h"
#include "platform/physics/Rigidbody.h"

using namespace Platform;

namespace Pellora
{

void CharaBase::Describe(TypeBuilder<CharaBase>& t)
{
    t.Field("m_speed", &CharaBase::m_speed);
    t.Field("m_rotSpeed", &CharaBase::m_rotSpeed);
    t.Field("m_rigidbody", &CharaBase::m_rigidbody);
    t.Field("m_animator", &CharaBase::m_animator);
    t.Field("m_moveDir", &CharaBase::m_moveDir);
    t.Field("m_wheel", &CharaBase::m_wheel);
    t.Field("m_wheelRotSpeed", &CharaBase::m_wheelRotSpeed);
    t.Field("m_rightHand", &CharaBase::m_rightHand);
    t.Field("m_leftHand", &CharaBase::m_leftHand);
    t.Field("m_gameManager", &CharaBase::m_gameManager);
}

void CharaBase::Start()
{
    m_rigidbody = GetComponent<Rigidbody>();
    m_animator = GetComponent<Animator>();
    m_gameManager = GameManager::Instance();
}

// An empty handle counts as not in play, so callers need no null test of their own.
bool CharaBase::IsGamePlay() const
{
    const GameManager* game = m_gameManager.Get();
    return game && game->IsGamePlay();
}

void CharaBase::OnAnimatorIK(int layerIndex)
{
    (void)layerIndex;
    Animator* animator = m_animator.Get();
    if (!animator)
        return;
    // Full weight puts the hands wholly on their goals instead of blending them with the clip's
    // pose.
    animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
    animator->SetIKRotationWeight(AvatarIKGoal::RightHand, 1.0f);
    animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1.0f);
    animator->SetIKRotationWeight(AvatarIKGoal::LeftHand, 1.0f);
    // Targets are read anew on each pass, so the hands follow them as the mower moves and turns.
    if (Transform* right = m_rightHand.Get())
    {
        animator->SetIKPosition(AvatarIKGoal::RightHand, right->Position());
        animator->SetIKRotation(AvatarIKGoal::RightHand, right->Rotation());
    }
    if (Transform* left = m_leftHand.Get())
    {
        animator->SetIKPosition(AvatarIKGoal::LeftHand, left->Position());
        animator->SetIKRotation(AvatarIKGoal::LeftHand, left->Rotation());
    }
}

} // namespace Pellora
