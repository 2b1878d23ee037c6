/*
 * Dims scenery props that cross the line of sight from the main camera to a mower. The first drawn
 * LateUpdate gathers mowers and props once; after that each frame tests the props against the
 * mowers' drawn positions, moves each prop's shown value towards its goal and rewrites the
 * renderer when that value changed. Props and mowers are held through handles, so those that are
 * gone by then are skipped.
 */
#include "game/camera/PropFader.h"

#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/time/Time.h"
#include "platform/math/Mathf.h"
#include "platform/render/components/Camera.h"
#include "platform/render/components/MeshRenderer.h"
#include "platform/render/components/PoseSmoothing.h"

#include <algorithm>

using namespace Platform;

namespace Pellora
{

namespace
{
constexpr const char* PROPS = "Props";
} // namespace

void PropFader::Describe(TypeBuilder<PropFader>& t)
{
    t.Field("m_tags", &PropFader::m_tags);
    t.Field("m_fadedAlpha", &PropFader::m_fadedAlpha);
    t.Field("m_fadeTime", &PropFader::m_fadeTime);
    t.Field("m_targetHeight", &PropFader::m_targetHeight);
    t.Field("m_boundsShare", &PropFader::m_boundsShare);
}

// Compares squared distances, with both sides multiplied by the squared sight length. With the eye
// at the origin, the target at (0,0,10), a centre at (1,0,5) and radius 2, length is 100 and along
// is 50, so 26 * 100 - 2500 = 100 is below 4 * 100 = 400 and the prop covers.
bool PropFader::Covers(Vec3 eye, Vec3 target, Vec3 center, float radius)
{
    const Vec3 sight = target - eye;
    const float length = sight.SqrLength();
    if (length <= 1e-8f || radius <= 0.0f)
        return false;
    const Vec3 toCenter = center - eye;
    const float along = Vec3::Dot(toCenter, sight);
    // Only what stands in front of the mower: a tree behind it hides nothing.
    if (along <= 0.0f || along >= length)
        return false;
    // Squared distance from the centre to the line of sight, without a root or a division per prop.
    return toCenter.SqrLength() * length - along * along < radius * radius * length;
}

MeshRenderer* PropFader::Renderer(size_t prop) const
{
    return m_props[prop].renderer.Get();
}

// Sets the flag first, so the search is not repeated even when it finds nothing. The walk keeps
// its own stack and does not descend past a matching object, because the renderer query there
// already takes in its children. Renderers without world bounds are left out.
void PropFader::Collect()
{
    m_collected = true;
    for (const std::string& tag : m_tags)
        for (GameObject* mower : GameObject::FindGameObjectsWithTag(tag))
            m_mowers.emplace_back(&mower->GetTransform());
    std::vector<Transform*> walk{&GetTransform()};
    while (!walk.empty())
    {
        Transform* t = walk.back();
        walk.pop_back();
        if (t->GetGameObject().Name() == PROPS)
            for (MeshRenderer* r : t->GetGameObject().GetComponentsInChildren<MeshRenderer>(true))
            {
                Prop prop{r, r->Material(), r->Color().a, 1.0f, {}, 0.0f};
                if (r->WorldBounds(prop.center, prop.radius))
                    m_props.push_back(prop);
            }
        else
            for (Transform* child : t->Children())
                walk.push_back(child);
    }
}

// Scales the alpha recorded at collection, not the current one, so repeated calls do not compound.
void PropFader::Apply(Prop& prop) const
{
    MeshRenderer* r = prop.renderer.Get();
    if (!r)
        return;
    Rgba color = r->Color();
    color.a = prop.alpha * prop.shown;
    r->SetColor(color);
    // See-through only while fading: the opaque batch draws it as it was built.
    r->SetMaterial(prop.shown < 1.0f ? MaterialKind::Transparent : prop.material);
}

void PropFader::LateUpdate()
{
    if (!Application::UpdatesVisuals())
        return;
    if (!m_collected)
        Collect(); // after every Start: the stage is built in the stage manager's
    const Camera* camera = Camera::Main();
    if (!camera || m_props.empty())
        return;
    const Vec3 eye = PoseSmoothing::DrawnPositionOf(camera->GetTransform());
    m_targets.clear();
    for (const auto& handle : m_mowers)
        if (const Transform* mower = handle.Get())
            m_targets.push_back(PoseSmoothing::DrawnPositionOf(*mower) + Vec3::Up() * m_targetHeight);
    // The fade time covers a full trip from 1 to 0, so with the defaults fading to 0.3 takes 0.7 *
    // 0.2 = 0.14 seconds. Unscaled time keeps fades moving at time scale zero; a fade time of zero
    // or less jumps at once.
    const float step = m_fadeTime > 0.0f ? Time::UnscaledDeltaTime() / m_fadeTime : 1.0f;
    for (Prop& prop : m_props)
    {
        MeshRenderer* r = prop.renderer.Get();
        if (!r)
            continue;
        // A disabled renderer counts as not covering, so its goal is 1.
        bool covering = false;
        if (r->IsActiveAndEnabled())
            for (const Vec3& target : m_targets)
                if (Covers(eye, target, prop.center, prop.radius * m_boundsShare))
                {
                    covering = true;
                    break;
                }
        const float goal = covering ? m_fadedAlpha : 1.0f;
        const float before = prop.shown;
        // The clamp lands exactly on the goal, which lets the comparison below stop the updates
        // and lets Apply see exactly 1 and restore the built material.
        prop.shown =
            prop.shown < goal ? std::min(goal, prop.shown + step) : std::max(goal, prop.shown - step);
        if (prop.shown != before)
            Apply(prop);
    }
}

} // namespace Pellora
