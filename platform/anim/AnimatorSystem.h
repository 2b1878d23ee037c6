#pragma once
#include "platform/core/EngineSystem.h"

#include <vector>

namespace Platform
{

class Animator;

/// Runs every animator once per frame after LateUpdate: advances its clock
/// and calls OnAnimatorIK(0) on the enabled components of its object.
class AnimatorSystem : public EngineSystem
{
public:
    static AnimatorSystem& Get();

    void AfterLateUpdate() override;

    void Add(Animator& animator);
    void Remove(Animator& animator);

private:
    std::vector<Animator*> m_animators; ///< registered from Awake to OnDestroy
};

} // namespace Platform
