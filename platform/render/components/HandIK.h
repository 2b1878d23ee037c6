#pragma once
#include "platform/anim/AvatarIKGoal.h"
#include "platform/core/data/ComponentRegistry.h"
#include "platform/math/Vec3.h"

namespace Platform
{

class Animator;

/// Puts a hand (or foot) mesh where the nearest Animator above it pins that
/// limb: each frame after the IK pass the object moves to the IK goal's
/// position, blended from its own resting place by the goal's position
/// weight. With weight 0 the hand stays where the scene data placed it. The
/// animator is the one above the hand when it is first placed.
class HandIK : public Component
{
public:
    ~HandIK() override;
    void Awake() override;

    AvatarIKGoal Goal() const { return m_goal; }
    void SetGoal(AvatarIKGoal goal) { m_goal = goal; }
    /// Moves the object for this frame (the render system calls it).
    void Apply();

    static void Describe(TypeBuilder<HandIK>& t);

private:
    friend class RenderSystem;
    AvatarIKGoal m_goal = AvatarIKGoal::RightHand;
    int m_renderIndex = -1;
    bool m_hasRest = false;
    Vec3 m_restLocal;
    Handle<Animator> m_animator;
};

} // namespace Platform
