#pragma once
#include "platform/anim/PoseSource.h"
#include "platform/core/data/ComponentRegistry.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

#include <optional>
#include <string>
#include <string_view>

namespace Platform
{

class Animator;

/// The motions an AnimationClip plays: the built-in ones below, and after them
/// those a game adds by name (AnimationClip::AddMotion).
enum class ClipKind
{
    ScorePop, ///< pops up from nothing, rises and fades out over `m_duration`, facing the camera (a "+N"
              ///< text)
    Spin,     ///< turns about its up axis, `m_frequency` turns per second
    Pulse,    ///< swells and shrinks by `m_amplitude`, `m_frequency` times per second
    Roll,     ///< turns about its x axis like a wheel, `m_frequency` turns per second at `m_reference`
    Steer,    ///< turns about its up axis with the character's turning, up to `m_amplitude` degrees
    Walk,     ///< bounces a step and sways, `m_frequency` steps per second at `m_reference`
};
inline constexpr int BUILTIN_CLIP_KINDS = static_cast<int>(ClipKind::Walk) + 1;

/// One frame of a motion added with AnimationClip::AddMotion: the clip's
/// settings and drive, and the local pose to write, which starts at the rest
/// placement every frame.
struct ClipMotionFrame
{
    float drive;     ///< the animator's parameter ÷ `m_reference`; 0 without an animator
    float deltaTime; ///< seconds since the last frame
    float amplitude;
    float frequency;
    float& phase; ///< the clip's own, kept from frame to frame
    Vec3& position;
    Quat& rotation;
    Vec3& scale;
};
/// A motion a game adds: poses one frame.
using ClipMotion = void (*)(ClipMotionFrame& frame);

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
/// Parameter-driven kinds (Roll, Walk and the added ones) take the parameter ÷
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

    /// Adds a motion under a name that scene data can give as "m_clip" (a game's
    /// own, at start-up); the same name again replaces its motion. Returns its kind.
    static ClipKind AddMotion(std::string_view name, ClipMotion motion);
    /// The kind of a motion by name, built-in or added.
    static std::optional<ClipKind> FindKind(std::string_view name);

    /// Turns, swings, steps or shakes per second (Spin, Pulse, Roll, Walk; an added motion at full drive).
    float Frequency() const { return m_frequency; }
    void SetFrequency(float perSecond) { m_frequency = perSecond; }
    /// How far the motion goes: units (Walk), a fraction (Pulse), degrees (Steer).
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
    void PlayAdded(Pose& pose, const Animator* animator, float dt);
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

    ClipKind m_clip = ClipKind::Spin;
    /// The animator parameter that drives Roll, Walk and the added motions.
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
