/*
 * Works out a pose to draw that may differ from the transform's, by blending the last two sampled
 * poses and optionally easing the turn. Sample records poses, and Refresh derives the drawn pose
 * and its offset at most once per frame. The static lookups find the nearest smoothing at or above
 * an object and carry that object along with it. The transform itself is never written.
 */
#include "platform/render/components/PoseSmoothing.h"

#include "platform/core/engine/Engine.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/time/Time.h"
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

namespace Platform
{

namespace
{
/// Closer than this two poses are one (0.1 mm, 0.2 degrees): float noise, not a move.
constexpr float SAME_POSITION_SQR = 1e-8f;
// The dot product of two unit quaternions is the cosine of half the angle between them, hence a
// value so close to 1.
constexpr float SAME_ROTATION_DOT = 1.0f - 1e-6f;

bool SamePose(Vec3 p, Quat q, Vec3 p2, Quat q2)
{
    // The absolute value matters because q and -q are the same rotation.
    return (p - p2).SqrLength() <= SAME_POSITION_SQR && std::fabs(Quat::Dot(q, q2)) >= SAME_ROTATION_DOT;
}

/// The nearest active smoothing on `t`'s object or above it.
PoseSmoothing* SmoothingOf(const Transform& t)
{
    // The render system knows the few there are: cheaper than asking every object up the line.
    const RenderSystem* system = Engine::Exists() ? Engine::Current().FindSystem<RenderSystem>() : nullptr;
    if (!system)
        return nullptr;
    // The walk starts at the object itself, so its own smoothing wins over one further up.
    for (const GameObject* o = &t.GetGameObject(); o; o = o->ParentObject())
        if (PoseSmoothing* s = system->SmoothingOn(*o))
            return s;
    return nullptr;
}
} // namespace

void PoseSmoothing::Describe(TypeBuilder<PoseSmoothing>& t)
{
    t.Field("m_turnSmoothing", &PoseSmoothing::m_turnSmoothing);
    t.Field("m_maxTurnSpeed", &PoseSmoothing::m_maxTurnSpeed);
}

void PoseSmoothing::Awake()
{
    RenderSystem::Join(*this);
}

PoseSmoothing::~PoseSmoothing()
{
    RenderSystem::Leave(*this);
}

// Makes both stored poses equal and counts one sample, so nothing is blended until the next
// Sample. The shown rotation jumps too; otherwise a teleported object would be seen easing round
// from its old heading.
void PoseSmoothing::Restart(Vec3 position, Quat rotation)
{
    m_previousPosition = m_lastPosition = position;
    m_previousRotation = m_lastRotation = rotation;
    m_shownRotation = rotation;
    m_samples = 1;
}

void PoseSmoothing::Sample()
{
    const Transform& t = GetTransform();
    const Vec3 position = t.Position();
    const Quat rotation = t.Rotation();
    if (m_samples == 0)
    {
        Restart(position, rotation);
        return;
    }
    // The last pose must move down before it is overwritten, or both ends of the blend would be
    // the same.
    m_previousPosition = m_lastPosition;
    m_previousRotation = m_lastRotation;
    m_lastPosition = position;
    m_lastRotation = rotation;
    m_samples = 2;
}

void PoseSmoothing::Refresh()
{
    const uint64_t frame = Time::FrameCount();
    // A second pass in one frame would ease the turn twice for the same delta time. A transform
    // moved after the first call is therefore noticed only in the next frame.
    if (frame == m_refreshedFrame)
        return;
    m_refreshedFrame = frame;
    const Transform& t = GetTransform();
    const Vec3 position = t.Position();
    const Quat rotation = t.Rotation();
    // Placed since the last step (a scene start, a teleport): drawn where it is, from there on.
    if (m_samples == 0 || !SamePose(position, rotation, m_lastPosition, m_lastRotation))
        Restart(position, rotation);

    Vec3 drawnPosition = position;
    Quat drawnRotation = rotation;
    if (m_samples >= 2)
    {
        // The drawn pose lies between the two samples and so trails the newest one: from x = 2 to
        // x = 4 with a share of 0.25 it stands at 2.5.
        const float share = Time::FixedStepFraction();
        drawnPosition = Vec3::Lerp(m_previousPosition, m_lastPosition, share);
        drawnRotation = Quat::Slerp(m_previousRotation, m_lastRotation, share);
    }
    if (m_turnSmoothing > 0.0f || m_maxTurnSpeed > 0.0f)
    {
        const float dt = Time::DeltaTime();
        const float angle = Quat::Angle(m_shownRotation, drawnRotation);
        float turn = angle;
        // Exponential easing gives the same result however the time is cut into frames. When dt
        // equals m_turnSmoothing about 63% of the angle is covered, some 57 of 90 degrees.
        if (m_turnSmoothing > 0.0f)
            turn *= 1.0f - std::exp(-dt / m_turnSmoothing);
        // The cap applies after the easing and scales with the frame: a speed of 180 allows 3.6 in
        // 0.02 seconds, in the unit of Quat::Angle.
        if (m_maxTurnSpeed > 0.0f)
            turn = std::min(turn, m_maxTurnSpeed * dt);
        // The guard keeps the division below away from a zero angle.
        if (angle > 1e-4f)
            m_shownRotation = Quat::Slerp(m_shownRotation, drawnRotation, turn / angle);
        drawnRotation = m_shownRotation;
    }
    m_drawnPosition = drawnPosition;
    m_drawnRotation = drawnRotation;
    // When the poses match, the offset is exactly the identity and the static lookups return the
    // transform's values unchanged.
    m_isOffset = !SamePose(drawnPosition, drawnRotation, position, rotation);
    if (m_isOffset)
        // A point of the subtree is carried as the root is: turned about the root, then moved with it.
        m_offset = Mat4::TRS(drawnPosition, (drawnRotation * rotation.Inverse()).Normalized(), Vec3::One()) *
                   Mat4::TRS(-position, Quat::Identity(), Vec3::One());
    else
        m_offset = Mat4::Identity();
}

Vec3 PoseSmoothing::DrawnPosition()
{
    Refresh();
    return m_drawnPosition;
}

Quat PoseSmoothing::DrawnRotation()
{
    Refresh();
    return m_drawnRotation;
}

const Mat4& PoseSmoothing::DrawnOffset()
{
    Refresh();
    return m_offset;
}

bool PoseSmoothing::IsOffset()
{
    Refresh();
    return m_isOffset;
}

Vec3 PoseSmoothing::DrawnPositionOf(const Transform& t)
{
    if (!Application::UpdatesVisuals())
        return t.Position(); // nothing is drawn, so nothing was sampled
    PoseSmoothing* s = SmoothingOf(t);
    if (!s || !s->IsOffset())
        return t.Position();
    // IsOffset has just refreshed the state, so the fields can be read directly. The smoothed
    // object has its own drawn position; one beneath it is carried by the offset.
    return &s->GetTransform() == &t ? s->m_drawnPosition : s->m_offset.MultiplyPoint(t.Position());
}

Quat PoseSmoothing::DrawnRotationOf(const Transform& t)
{
    if (!Application::UpdatesVisuals())
        return t.Rotation();
    PoseSmoothing* s = SmoothingOf(t);
    if (!s || !s->IsOffset())
        return t.Rotation();
    if (&s->GetTransform() == &t)
        return s->m_drawnRotation;
    // Takes the object's rotation relative to the smoothed one and lays it on the drawn rotation.
    // About one axis, a root at 30 degrees drawn at 20 turns a child at 75 to 65.
    return (s->m_drawnRotation * s->GetTransform().Rotation().Inverse() * t.Rotation()).Normalized();
}

} // namespace Platform
