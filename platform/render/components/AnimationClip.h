#pragma once
#include "platform/anim/PoseSource.h"
#include "platform/core/data/ComponentRegistry.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

#include <string>

namespace Platform
{

class Animator;

/// The built-in motions an AnimationClip plays.
enum class ClipKind
{
    MowerBob, ///< rumbles up and down and rolls a little, more the faster the parameter
    ScorePop, ///< pops up from nothing, rises and fades out over `m_duration`, facing the camera (a "+N"
              ///< text)
    Spin,     ///< turns about its up axis, `m_frequency` turns per second
    Pulse,    ///< swells and shrinks by `m_amplitude`, `m_frequency` times per second
    Roll,     ///< turns about its x axis like a wheel, `m_frequency` turns per second at `m_reference`
    Steer,    ///< turns about its up axis with the character's turning, up to `m_amplitude` degrees
    Walk,     ///< bounces a step and sways, `m_frequency` steps per second at `m_reference`
};

/// Plays a motion on its own object, driven by the nearest Animator at or
/// above it: the animator's parameters and clock (StateTime) set the pose,
/// and a disabled animator holds the clip at its start. Without an animator
/// the clip runs on its own clock from activation. The pose is laid over the
/// object's local placement as it was when the clip first ran, so put the clip
/// on a child that nothing else moves (a mower's "Body", a front wheel).
/// Posed every frame after the animator's clock advances and before its IK
/// pass, so hands pinned to a posed part follow it in the same frame. A
/// ScorePop also fades the alpha of a TextMesh on the same object.
///
/// Parameter-driven kinds (MowerBob, Roll, Walk) take the parameter ÷
/// `m_reference` as their drive, 1 meaning full. Steer reads the turn rate of
/// the animator's object in degrees per second: `m_reference` of it is full lock.
class AnimationClip : public Component, public PoseSource
{
public:
    ~AnimationClip() override;
    void Awake() override;

    /// Which motion it plays.
    ClipKind Kind() const { return m_clip; }
    void SetKind(ClipKind kind) { m_clip = kind; }

    /// Turns, swings, steps or shakes per second (MowerBob at full speed, Spin, Pulse, Roll, Walk).
    float Frequency() const { return m_frequency; }
    void SetFrequency(float perSecond) { m_frequency = perSecond; }
    /// How far the motion goes: units (MowerBob, Walk), a fraction (Pulse), degrees (Steer).
    float Amplitude() const { return m_amplitude; }
    void SetAmplitude(float amplitude) { m_amplitude = amplitude; }
    /// The parameter value (or, for Steer, the turn rate) at which the motion is full.
    float Reference() const { return m_reference; }
    void SetReference(float reference) { m_reference = reference; }
    /// Poses the object for this frame (the animator system calls it).
    void ApplyPose(float deltaTime) override;

    static void Describe(TypeBuilder<AnimationClip>& t);

private:
    struct Pose;
    // One function per kind whose motion takes more than a line.
    void BobMower(Pose& pose, const Animator* animator, float dt);
    /// `held`: the animator is switched off, so the text stays hidden.
    void PopScore(Pose& pose, float clock, bool held);
    void Steer(Pose& pose, const Animator* animator, float dt);
    void Walk(Pose& pose, const Animator* animator, float dt);
    /// Writes what of the pose differs from the transform's placement.
    static void Write(Transform& t, const Pose& pose);
    /// The parameter ÷ `m_reference`, 0 without an animator.
    float Drive(const Animator* animator) const;
    /// Degrees the character has turned about world up since the last frame.
    float HeadingChange(const Animator* animator);

    ClipKind m_clip = ClipKind::MowerBob;
    /// The animator parameter that drives MowerBob, Roll and Walk.
    std::string m_parameter = "Speed";
    float m_reference = 1.0f;
    float m_amplitude = 0.04f;
    float m_frequency = 6.0f;
    float m_duration = 1.5f;
    /// ScorePop: world units the text rises over its duration.
    float m_rise = 1.0f;

    /// The animator at or above, found when the clip becomes active.
    Handle<Animator> m_animator;
    bool m_hasRest = false;
    Vec3 m_restPosition;
    Quat m_restRotation;
    Vec3 m_restScale = Vec3::One();
    float m_phase = 0.0f;
    /// Roll: degrees turned; Steer: degrees steered.
    float m_angle = 0.0f;
    bool m_hasHeading = false;
    float m_lastHeading = 0.0f;
    float m_ownClock = 0.0f;
    bool m_wasActive = false;
};

} // namespace Platform
