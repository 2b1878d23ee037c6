#include "platform/anim/AnimatorSystem.h"

#include "platform/anim/Animator.h"
#include "platform/core/CallbackGuard.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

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

void AnimatorSystem::AfterLateUpdate()
{
    float dt = Time::DeltaTime();
    // Copy: an IK handler may create or destroy animators.
    std::vector<Animator*> animators = m_animators;
    for (Animator* a : animators)
    {
        if (std::find(m_animators.begin(), m_animators.end(), a) == m_animators.end())
            continue;
        bool playing = a->IsActiveAndEnabled();
        if (playing && !a->m_wasPlaying)
            a->m_stateTime = 0.0f; // enabling starts the animation from its beginning
        a->m_wasPlaying = playing;
        if (!playing)
            continue;
        a->m_stateTime += dt * a->m_speed;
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
