#include "platform/render/components/AnimationClip.h"

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/core/engine/Engine.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/runtime/Assert.h"
#include "platform/math/Mathf.h"
#include "platform/render/components/Camera.h"
#include "platform/render/components/TextMesh.h"

#include <algorithm>
#include <cmath>

namespace Platform
{

namespace
{
// Seconds over which the steering follows the turn: the body turns in physics
// steps, which a frame sees in twos and nones, and a wheel must not flutter.
constexpr float STEER_EASE = 0.12f;

// Every kind's name in value order (what scene data writes), the built-in ones first.
std::vector<std::string>& KindNames()
{
    static std::vector<std::string> names{"ScorePop", "Spin", "Pulse", "Roll", "Steer", "Walk"};
    return names;
}

// The added motions, in the order of their kinds after the built-in ones.
std::vector<ClipMotion>& AddedMotions()
{
    static std::vector<ClipMotion> motions;
    return motions;
}
} // namespace

ClipKind AnimationClip::AddMotion(std::string_view name, ClipMotion motion)
{
    std::vector<std::string>& names = KindNames();
    if (std::optional<ClipKind> existing = FindKind(name))
    {
        const int index = static_cast<int>(*existing) - BUILTIN_CLIP_KINDS;
        PELLORA_ASSERT(index >= 0, "a built-in clip motion cannot be replaced");
        AddedMotions()[static_cast<size_t>(index)] = motion;
        return *existing;
    }
    names.emplace_back(name);
    AddedMotions().push_back(motion);
    return static_cast<ClipKind>(names.size() - 1);
}

std::optional<ClipKind> AnimationClip::FindKind(std::string_view name)
{
    const std::vector<std::string>& names = KindNames();
    auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end())
        return std::nullopt;
    return static_cast<ClipKind>(it - names.begin());
}

void AnimationClip::Awake()
{
    AnimatorSystem::Get().AddPose(*this);
}

AnimationClip::~AnimationClip()
{
    if (Engine::Exists())
        if (AnimatorSystem* system = Engine::Current().FindSystem<AnimatorSystem>())
            system->RemovePose(*this);
}

float AnimationClip::Drive(const Animator* animator) const
{
    return animator && m_reference > 0.0f ? animator->GetFloat(m_parameter) / m_reference : 0.0f;
}

float AnimationClip::HeadingChange(const Animator* animator)
{
    const Transform* body = animator ? &animator->GetTransform() : GetTransform().Root();
    const Vec3 forward = body->Forward();
    if (std::abs(forward.x) + std::abs(forward.z) < 1e-6f)
        return 0.0f; // looking straight up or down: no heading to follow
    const float heading = std::atan2(forward.x, forward.z) * Mathf::RAD2DEG;
    const float change = m_hasHeading ? std::remainder(heading - m_lastHeading, 360.0f) : 0.0f;
    m_lastHeading = heading;
    m_hasHeading = true;
    return change;
}

/// A clip's pose for one frame, laid over the rest placement.
struct AnimationClip::Pose
{
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    bool faceCamera = false; ///< turn to the main camera instead of taking `rotation`
};

void AnimationClip::ApplyPose(float dt)
{
    if (!IsActiveAndEnabled())
    {
        m_wasActive = false;
        return;
    }
    Transform& t = GetTransform();
    if (!m_hasRest)
    {
        m_restPosition = t.LocalPosition();
        m_restRotation = t.LocalRotation();
        m_restScale = t.LocalScale();
        m_hasRest = true;
    }
    if (!m_wasActive)
    {
        // Found again on every activation, so a clip moved under another character follows that one.
        m_animator = GetGameObject().GetComponentInParent<Animator>();
        m_ownClock = 0.0f;
        m_hasHeading = false;
    }
    const Animator* animator = m_animator.Get();
    bool playing = animator ? animator->IsActiveAndEnabled() : true;
    m_wasActive = true;
    if (playing)
        m_ownClock += dt;
    float clock = animator ? animator->StateTime() : m_ownClock;
    if (animator && !playing)
        clock = 0.0f;

    Pose pose{m_restPosition, m_restRotation, m_restScale};
    switch (m_clip)
    {
    case ClipKind::ScorePop:
        PopScore(pose, clock, animator && !playing);
        break;
    case ClipKind::Spin:
        pose.rotation =
            m_restRotation * Quat::AngleAxis(std::fmod(clock * m_frequency, 1.0f) * 360.0f, Vec3::Up());
        break;
    case ClipKind::Pulse:
        pose.scale = m_restScale * (1.0f + m_amplitude * std::sin(clock * m_frequency * 2.0f * Mathf::PI));
        break;
    case ClipKind::Roll:
        if (playing)
            m_angle = std::fmod(m_angle + Drive(animator) * m_frequency * 360.0f * dt, 360.0f);
        pose.rotation = m_restRotation * Quat::AngleAxis(m_angle, Vec3::Right());
        break;
    case ClipKind::Steer:
        Steer(pose, animator, dt);
        break;
    case ClipKind::Walk:
        Walk(pose, animator, dt);
        break;
    default:
        PlayAdded(pose, animator, dt);
        break;
    }
    Write(t, pose);
}

void AnimationClip::PlayAdded(Pose& pose, const Animator* animator, float dt)
{
    const size_t index = static_cast<size_t>(static_cast<int>(m_clip) - BUILTIN_CLIP_KINDS);
    const std::vector<ClipMotion>& motions = AddedMotions();
    if (index >= motions.size())
        return; // a kind nobody added holds the rest pose (scene data cannot name one)
    ClipMotionFrame frame{Drive(animator), dt,        m_amplitude, m_frequency, m_phase, pose.position,
                          pose.rotation,   pose.scale};
    motions[index](frame);
}

void AnimationClip::PopScore(Pose& pose, float clock, bool held)
{
    float d = m_duration > 0.0f ? m_duration : 1.0f;
    float u = Mathf::Clamp01(clock / d);
    // Up to 120 % in the first eighth, settle to 100 %, then hold while rising.
    float grow = Mathf::Clamp01(clock / (d * 0.125f));
    float pop = grow < 1.0f ? grow * 1.2f : 1.2f - 0.2f * Mathf::Clamp01((clock - d * 0.125f) / (d * 0.1f));
    if (held)
        pop = 0.0f;
    pose.scale = m_restScale * pop;
    pose.position.y += m_rise * u;
    if (TextMesh* text = GetComponent<TextMesh>())
    {
        Rgba c = text->Color();
        c.a = 1.0f - Mathf::Clamp01((u - 0.6f) / 0.4f);
        text->SetColor(c);
    }
    pose.faceCamera = true; // it rides on whatever took the score, which may face any way
}

void AnimationClip::Steer(Pose& pose, const Animator* animator, float dt)
{
    const float change = HeadingChange(animator);
    if (dt > 0.0f)
    {
        const float rate = change / dt;
        const float lock = m_reference > 0.0f ? std::clamp(rate / m_reference, -1.0f, 1.0f) : 0.0f;
        m_angle += (lock * m_amplitude - m_angle) * (1.0f - std::exp(-dt / STEER_EASE));
    }
    pose.rotation = m_restRotation * Quat::AngleAxis(m_angle, Vec3::Up());
}

void AnimationClip::Walk(Pose& pose, const Animator* animator, float dt)
{
    float drive = Mathf::Clamp01(std::abs(Drive(animator)));
    // A step is half a sine; the phase stops where the walker stops, and the drive lowers the bounce.
    m_phase = std::fmod(m_phase + Mathf::PI * m_frequency * drive * dt, 2.0f * Mathf::PI);
    pose.position.y += std::abs(std::sin(m_phase)) * m_amplitude * drive;
    float sway = std::sin(m_phase) * 4.0f * drive;
    float lean = 5.0f * drive; // into the walk
    pose.rotation = m_restRotation * Quat::Euler(lean, 0, sway);
}

void AnimationClip::Write(Transform& t, const Pose& pose)
{
    // A write marks the part and all below it changed for the renderer: write only what moved.
    if (t.LocalPosition() != pose.position)
        t.SetLocalPosition(pose.position);
    if (const Camera* camera = pose.faceCamera ? Camera::Main() : nullptr)
    {
        const Quat facing =
            camera->GetTransform().Rotation(); // a world text reads with its back to the viewer
        if (t.Rotation() != facing)
            t.SetRotation(facing);
    }
    else if (t.LocalRotation() != pose.rotation)
        t.SetLocalRotation(pose.rotation);
    if (t.LocalScale() != pose.scale)
        t.SetLocalScale(pose.scale);
}

void AnimationClip::Describe(TypeBuilder<AnimationClip>& t)
{
    t.Field("m_clip", &AnimationClip::m_clip).GrowingEnumNames(KindNames());
    t.Field("m_parameter", &AnimationClip::m_parameter);
    t.Field("m_reference", &AnimationClip::m_reference);
    t.Field("m_amplitude", &AnimationClip::m_amplitude);
    t.Field("m_frequency", &AnimationClip::m_frequency);
    t.Field("m_duration", &AnimationClip::m_duration);
    t.Field("m_rise", &AnimationClip::m_rise);
}

} // namespace Platform
