#pragma once
#include "platform/anim/AvatarIKGoal.h"
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/objects/Component.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

#include <string>
#include <string_view>
#include <vector>

namespace Platform
{

/// A named float of an animator, with its starting value in scene data.
struct AnimatorParameter
{
    std::string name;
    float value = 0.0f;

    static void Describe(TypeBuilder<AnimatorParameter>& t);
};

/// Drives a character's animation: float parameters that the renderer blends
/// clips by, a clock that runs while the animator is enabled, and the IK goals
/// that pin limbs. Once per frame, after LateUpdate, its IK pass calls
/// OnAnimatorIK(0) on every enabled component of its object; set the goals there.
/// Scene data: "m_controller" (the animation set the renderer plays),
/// "m_speed" (1), "m_parameters" ([{"name", "value"}]), "m_enabled" (true).
class Animator : public Component
{
public:
    void Awake() override;
    void OnDestroy() override;

    /// Sets a parameter at once (a parameter not declared in scene data is created).
    void SetFloat(std::string_view name, float value);
    /// Moves a parameter toward `value` over about `dampTime` seconds, as a
    /// critically damped spring advanced by `deltaTime`; call it every step.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    /// The parameter's value; 0 for an unknown name.
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    void SetIKPosition(AvatarIKGoal goal, Vec3 position);
    void SetIKRotation(AvatarIKGoal goal, Quat rotation);
    /// 0 leaves the limb to the animation, 1 pins it to the goal.
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    Vec3 GetIKPosition(AvatarIKGoal goal) const { return Goal(goal).position; }
    Quat GetIKRotation(AvatarIKGoal goal) const { return Goal(goal).rotation; }
    float GetIKPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return Goal(goal).rotationWeight; }

    const std::string& Controller() const { return m_controller; }
    /// Playback rate of the animation clock.
    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    /// Seconds of animation played since the animator was last enabled.
    float StateTime() const { return m_stateTime; }

    static void Describe(TypeBuilder<Animator>& t);

private:
    friend class AnimatorSystem;
    struct Parameter
    {
        std::string name;
        float value = 0.0f;
        float velocity = 0.0f; ///< state of the damped approach
    };
    struct IKGoal
    {
        Vec3 position;
        Quat rotation;
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    Parameter& Find(std::string_view name);
    const Parameter* FindConst(std::string_view name) const;
    const IKGoal& Goal(AvatarIKGoal goal) const;
    IKGoal& Goal(AvatarIKGoal goal);

    std::string m_controller;
    float m_speed = 1.0f;
    std::vector<AnimatorParameter> m_parameters; ///< as declared in scene data
    bool m_enabled = true;

    std::vector<Parameter> m_values;
    IKGoal m_goals[4];
    float m_stateTime = 0.0f;
    bool m_wasPlaying = false;
};

} // namespace Platform
