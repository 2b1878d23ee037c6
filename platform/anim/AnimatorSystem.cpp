#include "platform/anim/AnimatorSystem.h"

#include "platform/anim/Animator.h"
#include "platform/anim/PoseSource.h"
#include "platform/core/engine/CallbackGuard.h"
#include "platform/core/engine/Engine.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/time/Time.h"

#include <algorithm>

namespace Platform
{

AnimatorSystem& AnimatorSystem::Get()
{
    return Engine::Current().GetSystem<AnimatorSystem>();
}

void AnimatorSystem::Add(Animator& animator)
{
    if (std::find(m_animators.begin(), m_animators.end(), &animator) == m_animators.end())
        m_animators.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator)
{
    m_animators.erase(std::remove(m_animators.begin(), m_animators.end(), &animator), m_animators.end());
}

void AnimatorSystem::AddPose(PoseSource& source)
{
    if (std::find(m_poses.begin(), m_poses.end(), &source) == m_poses.end())
        m_poses.push_back(&source);
}

void AnimatorSystem::RemovePose(PoseSource& source)
{
    std::erase(m_poses, &source);
}

void AnimatorSystem::AfterLateUpdate()
{
    const float dt = Time::DeltaTime();
    std::vector<Animator*> playing;
    for (Animator* a : m_animators)
    {
        bool active = a->IsActiveAndEnabled();
        if (active && !a->m_wasPlaying)
            a->m_stateTime = 0.0f; // enabling starts the animation from its beginning
        a->m_wasPlaying = active;
        if (!active)
            continue;
        a->m_stateTime += dt * a->m_speed;
        playing.push_back(a);
    }
    // Nothing but the picture reads the poses and the hands' goals.
    if (!Application::UpdatesVisuals())
        return;
    // Poses before IK: a hand pinned to a target on a swaying body must see this frame's sway.
    for (size_t i = 0; i < m_poses.size(); ++i)
        m_poses[i]->ApplyPose(dt);
    for (Animator* a : playing)
    {
        // An IK handler may have destroyed a later animator.
        if (std::find(m_animators.begin(), m_animators.end(), a) == m_animators.end())
            continue;
        GameObject& o = a->GetGameObject();
        const auto& components = o.Components();
        size_t count = components.size();
        for (size_t i = 0; i < count && i < components.size(); ++i)
        {
            Component* c = components[i].get();
            if (!(c->CallbackMask() & CB_ANIMATOR_IK) || !c->IsActiveAndEnabled())
                continue;
            CallbackGuard::Run(*c, "OnAnimatorIK", [&] { c->OnAnimatorIK(0); });
        }
    }
}

} // namespace Platform
