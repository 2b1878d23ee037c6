/*
 * Moves a limb's object between its resting place and an animator's IK goal, by the goal's weight,
 * each time Apply is called.
 */
#include "platform/render/components/HandIK.h"

#include "platform/anim/Animator.h"
#include "platform/core/objects/GameObject.h"
#include "platform/render/RenderSystem.h"

namespace Platform
{

void HandIK::Awake()
{
    RenderSystem::Join(*this);
}

HandIK::~HandIK()
{
    RenderSystem::Leave(*this);
}

void HandIK::Apply()
{
    Transform& t = GetTransform();
    // The first Apply, not Awake, fixes the rest place and the animator; later changes to either
    // are not picked up.
    if (!m_hasRest)
    {
        m_restLocal = t.LocalPosition();
        m_animator = GetGameObject().GetComponentInParent<Animator>();
        m_hasRest = true;
    }
    const Animator* animator = m_animator.Get();
    float weight = animator && animator->IsActiveAndEnabled() ? animator->GetIKPositionWeight(m_goal) : 0.0f;
    if (weight <= 0.0f)
    {
        // Writes only on a difference, so a resting hand leaves its transform untouched.
        if (t.LocalPosition() != m_restLocal)
            t.SetLocalPosition(m_restLocal);
        return;
    }
    // The rest place counts in the parent's frame, so it rides along with the body.
    Transform* parent = t.Parent();
    Vec3 rest = parent ? parent->TransformPoint(m_restLocal) : m_restLocal;
    // A weight above 0 implies a live animator, so the pointer needs no second check here.
    t.SetPosition(Vec3::Lerp(rest, animator->GetIKPosition(m_goal), weight));
}

void HandIK::Describe(TypeBuilder<HandIK>& t)
{
    t.Field("m_goal", &HandIK::m_goal).EnumNames({"LeftFoot", "RightFoot", "LeftHand", "RightHand"});
}

} // namespace Platform
