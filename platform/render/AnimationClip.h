#pragma once
#include "platform/core/ComponentRegistry.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

#include <string>

namespace Platform
{

class Animator;

/// The built-in motions an AnimationClip plays.
enum class ClipKind
{
    MowerBob, ///< rumbles up and down and rolls a little, more the faster the "Speed" parameter
    ScorePop, ///< pops up from nothing, rises and fades out (a "+N" text) over `m_duration`
    Spin,     ///< turns about its up axis, `m_frequency` turns per second
    Pulse,    ///< swells and shrinks by `m_amplitude`, `m_frequency` times per second
};

/// Plays a motion on its own object, driven by the nearest Animator at or
/// above it: the animator's parameters and clock (StateTime) set the pose,
/// and a disabled animator holds the clip at its start. Without an animator
/// the clip runs on its own clock from activation. The pose is laid over the
/// object's local placement as it was when the clip first ran, so put the clip
/// on a child that nothing else moves (a mower's "Body"). Applied every frame
/// after the animator's step, before drawing; a ScorePop also fades the alpha
/// of a TextMesh on the same object.
class AnimationClip : public Component
{
public:
    ~AnimationClip() override;
    void Awake() override;

    ClipKind Kind() const { return m_clip; }
    void SetKind(ClipKind kind) { m_clip = kind; }

    /// Turns, swings or shakes per second (MowerBob at full speed, Spin, Pulse).
    float Frequency() const { return m_frequency; }
    void SetFrequency(float perSecond) { m_frequency = perSecond; }
    /// Applies the pose for this frame (the render system calls it).
    void Apply(float deltaTime);

    static void Describe(TypeBuilder<AnimationClip>& t);

private:
    friend class RenderSystem;
    ClipKind m_clip = ClipKind::MowerBob;
    /// The animator parameter that drives MowerBob.
    std::string m_parameter = "Speed";
    /// Parameter value at which the bob is full.
    float m_reference = 1.0f;
    float m_amplitude = 0.04f;
    float m_frequency = 6.0f;
    float m_duration = 1.5f;
    /// ScorePop: world units the text rises over its duration.
    float m_rise = 1.0f;

    int m_renderIndex = -1;
    bool m_hasRest = false;
    Vec3 m_restPosition;
    Quat m_restRotation;
    Vec3 m_restScale = Vec3::One();
    float m_phase = 0.0f;
    float m_ownClock = 0.0f;
    bool m_wasActive = false;
};

} // namespace Platform
