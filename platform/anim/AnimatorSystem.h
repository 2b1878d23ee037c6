#pragma once
#include "platform/core/engine/EngineSystem.h"

#include <vector>

namespace Platform
{

class Animator;
class PoseSource;

/// Runs every animator once per frame after LateUpdate: advances the clocks,
/// lets the pose sources (clips) pose their objects, then calls
/// OnAnimatorIK(0) on the enabled components of each animator's object.
class AnimatorSystem : public EngineSystem
{
public:
    /// The running engine's animator system (created on first use).
    static AnimatorSystem& Get();

    /// Clocks, poses, then the IK pass.
    void AfterLateUpdate() override;

    /// Animators join in Awake and leave in OnDestroy.
    void Add(Animator& animator);
    /// Stops stepping `animator`.
    void Remove(Animator& animator);
    /// Pose sources join when they wake and leave when destroyed.
    void AddPose(PoseSource& source);
    /// Stops asking `source` for its pose.
    void RemovePose(PoseSource& source);

private:
    std::vector<Animator*> m_animators; ///< registered from Awake to OnDestroy
    std::vector<PoseSource*> m_poses;   ///< registered while their components live
};

} // namespace Platform
