/*
 * Keeps an animator's named floats and limb goals. Awake copies the declared parameters into the
 * live list and joins the AnimatorSystem, which then advances the clock and runs the IK pass until
 * OnDestroy leaves it. Both SetFloat forms work on the same entry per name, value and velocity
 * together.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimatorSystem.h"
#include "platform/math/Mathf.h"

#include <algorithm>

namespace Platform
{

void AnimatorParameter::Describe(TypeBuilder<AnimatorParameter>& t)
{
    t.Field("name", &AnimatorParameter::name);
    t.Field("value", &AnimatorParameter::value);
}

void Animator::Describe(TypeBuilder<Animator>& t)
{
    t.Field("m_controller", &Animator::m_controller);
    t.Field("m_speed", &Animator::m_speed);
    t.Field("m_parameters", &Animator::m_parameters);
    t.Field("m_enabled", &Animator::m_enabled);
}

void Animator::Awake()
{
    // Find creates the live entry; if a name is declared twice, the later value wins.
    for (const AnimatorParameter& p : m_parameters)
        Find(p.name).value = p.value;
    if (!m_enabled)
        SetEnabled(false);
    AnimatorSystem::Get().Add(*this);
}

void Animator::OnDestroy()
{
    AnimatorSystem::Get().Remove(*this);
}

Animator::Parameter& Animator::Find(std::string_view name)
{
    for (Parameter& p : m_values)
        if (p.name == name)
            return p;
    // Growing the vector can move its entries, so a reference from an earlier Find must not be
    // kept past this.
    Parameter& p = m_values.emplace_back();
    p.name = std::string(name);
    return p;
}

const Animator::Parameter* Animator::FindConst(std::string_view name) const
{
    for (const Parameter& p : m_values)
        if (p.name == name)
            return &p;
    return nullptr;
}

void Animator::SetFloat(std::string_view name, float value)
{
    Parameter& p = Find(name);
    p.value = value;
    // A later damped call then starts from rest, not with speed left from an old approach.
    p.velocity = 0.0f;
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime)
{
    if (dampTime <= 0.0f)
    {
        SetFloat(name, value);
        return;
    }
    Parameter& p = Find(name);
    // The entry's velocity carries the motion from one call to the next; a negative step counts as
    // zero.
    p.value = Mathf::SmoothDamp(p.value, value, p.velocity, dampTime, std::max(deltaTime, 0.0f));
}

float Animator::GetFloat(std::string_view name) const
{
    const Parameter* p = FindConst(name);
    return p ? p->value : 0.0f;
}

bool Animator::HasParameter(std::string_view name) const
{
    return FindConst(name) != nullptr;
}

const Animator::IKGoal& Animator::Goal(AvatarIKGoal goal) const
{
    // Keeps the index inside the four goals: a cast value of 7 lands on 3, the right hand.
    return m_goals[std::clamp(static_cast<int>(goal), 0, 3)];
}

Animator::IKGoal& Animator::Goal(AvatarIKGoal goal)
{
    return m_goals[std::clamp(static_cast<int>(goal), 0, 3)];
}

void Animator::SetIKPosition(AvatarIKGoal goal, Vec3 position)
{
    Goal(goal).position = position;
}
void Animator::SetIKRotation(AvatarIKGoal goal, Quat rotation)
{
    Goal(goal).rotation = rotation.Normalized();
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight)
{
    Goal(goal).positionWeight = Mathf::Clamp01(weight);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight)
{
    Goal(goal).rotationWeight = Mathf::Clamp01(weight);
}

} // namespace Platform
