/*
 * Lays a procedural motion over an object's local placement, once per call of Apply. The first
 * Apply stores the placement as the rest pose, and each later call computes a fresh pose from that
 * rest pose plus a clock or phase, then writes it back whole. Awake joins the render system and
 * the destructor leaves it, so the clip is registered in between.
 */
#include "platform/render/AnimationClip.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextMesh.h"

#include <cmath>

namespace Platform
{

void AnimationClip::Awake()
{
    RenderSystem::Join(*this);
}

AnimationClip::~AnimationClip()
{
    RenderSystem::Leave(*this);
}

void AnimationClip::Apply(float dt)
{
    Transform& t = GetTransform();
    // Captured once only: reading the transform again later would take in the clip's own offset,
    // and the motion would pile up frame by frame.
    if (!m_hasRest)
    {
        m_restPosition = t.LocalPosition();
        m_restRotation = t.LocalRotation();
        m_restScale = t.LocalScale();
        m_hasRest = true;
    }
    const Animator* animator = GetGameObject().GetComponentInParent<Animator>();
    bool playing = animator ? animator->IsActiveAndEnabled() : true;
    // Clearing m_wasActive makes the next Apply restart the clip's own clock from zero.
    if (!m_wasActive)
        m_ownClock = 0.0f;
    m_wasActive = true;
    if (playing)
        m_ownClock += dt;
    float clock = animator ? animator->StateTime() : m_ownClock;
    if (animator && !playing)
        clock = 0.0f;

    Vec3 position = m_restPosition;
    Quat rotation = m_restRotation;
    Vec3 scale = m_restScale;
    switch (m_clip)
    {
    case ClipKind::MowerBob:
    {
        // Without an animator, or with a reference of zero or less, the drive is 0 and the mower
        // idles. The absolute value makes reversing shake as much as driving forward.
        float drive = animator && m_reference > 0.0f ? animator->GetFloat(m_parameter) / m_reference : 0.0f;
        drive = Mathf::Clamp01(std::abs(drive));
        // The engine idles at a third of the pace and height; the phase carries so speed changes stay smooth.
        float pace = m_frequency * (0.35f + 0.65f * drive);
        m_phase += 2.0f * Mathf::PI * pace * dt;
        // Wraps after 64 whole turns to keep float precision. The count must stay even, because
        // the roll below uses half the phase and would jump otherwise.
        m_phase = std::fmod(m_phase, 2.0f * Mathf::PI * 64.0f);
        float height = m_amplitude * (0.3f + 0.7f * drive);
        position.y += std::sin(m_phase) * height;
        float roll = std::sin(m_phase * 0.5f + 1.3f) * 2.5f * drive;
        float pitch = -3.0f * drive; // leans back under way
        rotation = m_restRotation * Quat::Euler(pitch, 0, roll);
        break;
    }
    case ClipKind::ScorePop:
    {
        float d = m_duration > 0.0f ? m_duration : 1.0f;
        float u = Mathf::Clamp01(clock / d);
        // Up to 120 % in the first eighth, settle to 100 %, then hold while rising.
        float grow = Mathf::Clamp01(clock / (d * 0.125f));
        // With a duration of 1.5 s, the scale reaches 1.2 at 0.1875 s and is back at 1.0 by 0.3375
        // s.
        float pop =
            grow < 1.0f ? grow * 1.2f : 1.2f - 0.2f * Mathf::Clamp01((clock - d * 0.125f) / (d * 0.1f));
        if (animator && !playing)
            pop = 0.0f;
        scale = m_restScale * pop;
        position.y += m_rise * u;
        if (TextMesh* text = GetComponent<TextMesh>())
        {
            Rgba c = text->Color();
            // Opaque until 60 % of the duration, then fades linearly to zero at its end.
            c.a = 1.0f - Mathf::Clamp01((u - 0.6f) / 0.4f);
            text->SetColor(c);
        }
        break;
    }
    case ClipKind::Spin:
        // Only the fraction of a turn is kept: 2.4 turns become 0.4, or 144 degrees.
        rotation =
            m_restRotation * Quat::AngleAxis(std::fmod(clock * m_frequency, 1.0f) * 360.0f, Vec3::Up());
        break;
    case ClipKind::Pulse:
        scale = m_restScale * (1.0f + m_amplitude * std::sin(clock * m_frequency * 2.0f * Mathf::PI));
        break;
    }
    // All three are written whatever the kind, so a part the motion leaves alone returns to rest.
    t.SetLocalPosition(position);
    t.SetLocalRotation(rotation);
    t.SetLocalScale(scale);
}

void AnimationClip::Describe(TypeBuilder<AnimationClip>& t)
{
    t.Field("m_clip", &AnimationClip::m_clip).EnumNames({"MowerBob", "ScorePop", "Spin", "Pulse"});
    t.Field("m_parameter", &AnimationClip::m_parameter);
    t.Field("m_reference", &AnimationClip::m_reference);
    t.Field("m_amplitude", &AnimationClip::m_amplitude);
    t.Field("m_frequency", &AnimationClip::m_frequency);
    t.Field("m_duration", &AnimationClip::m_duration);
    t.Field("m_rise", &AnimationClip::m_rise);
}

} // namespace Platform
