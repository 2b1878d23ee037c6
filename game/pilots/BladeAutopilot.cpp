#include "game/pilots/BladeAutopilot.h"

#include "game/field/BreakObjectManager.h"
#include "game/field/GrassObj.h"
#include "game/mowers/RotatingBladePlObj.h"
#include "game/pilots/Autopilot.h"
#include "game/round/GameManager.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/Log.h"
#include "platform/core/runtime/Screen.h"
#include "platform/input/Gesture.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Platform;

namespace Pellora
{

namespace
{
/// Share of the screen a flick stays inside, round its centre.
constexpr float SCREEN_SHARE = 0.9f;
/// The shortest stroke, in pixels, well above the input manager's 5 % of the diagonal.
constexpr float MIN_STROKE = 100.0f;
} // namespace

void BladeAutopilot::Describe(TypeBuilder<BladeAutopilot>& t)
{
    t.Field("m_layerMask", &BladeAutopilot::m_layerMask);
    t.Field("m_alwaysOn", &BladeAutopilot::m_alwaysOn);
}

void BladeAutopilot::Start()
{
    if (!m_alwaysOn && !Autopilot::WantedInThisRun())
    {
        SetEnabled(false);
        return;
    }
    m_game = GameManager::Instance();
    m_field = BreakObjectManager::Instance();
    m_blade = GetComponent<RotatingBladePlObj>();
    m_body = GetComponent<Rigidbody>();
    if (!m_blade || !m_body)
    {
        Log::Warning("Pellora.BladeAutopilot on '" + Name() +
                     "': needs a RotatingBladePlObj and a Rigidbody; off");
        SetEnabled(false);
        return;
    }
    for (Transform* child : GetTransform().Children())
        if (child->GetGameObject().CompareTag("Cutter"))
            if (const SphereCollider* edge = child->GetGameObject().GetComponent<SphereCollider>())
                m_cutRadius = edge->Radius();
}

bool BladeAutopilot::ChooseWay(Vec3 from, Vec3& direction, float& distance) const
{
    // Narrower than the edge: a tile the corridor only grazes is not worth aiming at.
    const float radius = std::max(0.3f, m_cutRadius * 0.6f);
    const Vec3 origin = from + Vec3::Up() * 0.3f;
    int best = 0;
    for (int i = 0; i < DIRECTIONS; ++i)
    {
        const float angle = Mathf::PI * 2.0f * static_cast<float>(i) / DIRECTIONS;
        const Vec3 way{std::sin(angle), 0.0f, std::cos(angle)};
        int standing = 0;
        float farthest = 0.0f;
        for (const RaycastHit& hit : Physics::SphereCastAll(origin, radius, way, REACH, m_layerMask,
                                                            QueryTriggerInteraction::Collide))
        {
            const GrassObj* tile = hit.collider ? hit.collider->GetComponent<GrassObj>() : nullptr;
            if (!tile || tile->IsBroken() || tile->Type() != GrassObj::GrassType::Normal)
                continue;
            ++standing;
            farthest = std::max(farthest, hit.distance);
        }
        if (standing > best)
        {
            best = standing;
            direction = way;
            distance = farthest;
        }
    }
    if (best > 0)
        return true;
    // Nothing within reach: head for the nearest standing grass, however far.
    const BreakObjectManager* field = m_field.Get();
    const GrassObj* nearest = field ? field->Grid().FindNearest(from) : nullptr;
    if (!nearest)
        return false;
    Vec3 to = nearest->GetTransform().Position() - from;
    to.y = 0.0f;
    distance = to.Length();
    if (distance < 1e-3f)
        return false;
    direction = to / distance;
    return true;
}

void BladeAutopilot::Flick(Vec3 change)
{
    const RotatingBladePlObj* blade = m_blade.Get();
    const Rigidbody* body = m_body.Get();
    if (!blade || !body || blade->FlickPower() <= 0.0f)
        return;
    // Impulse = stroke in pixels x flick power; screen y runs up the screen toward world +z.
    Vec2 stroke = Vec2(change.x, change.z) * (body->Mass() / blade->FlickPower());
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    const float length = stroke.Length();
    if (length < 1e-3f)
        return;
    // The longest stroke along this way that keeps both ends on the screen, centred on it.
    const Vec2 unit = stroke / length;
    const float room = SCREEN_SHARE * std::min(std::abs(unit.x) > 1e-4f ? w / std::abs(unit.x) : 1e9f,
                                               std::abs(unit.y) > 1e-4f ? h / std::abs(unit.y) : 1e9f);
    stroke = unit * std::clamp(length, MIN_STROKE, room);
    const Vec2 centre(w * 0.5f, h * 0.5f);
    const Vec2 from = centre - stroke * 0.5f;
    const Vec2 to = centre + stroke * 0.5f;
    ScriptedInput& input = Input::Scripted();
    if (Application::IsMobilePlatform())
        input.PushFrames(Gesture::Flick(from, to, FLICK_FRAMES));
    else
        input.PushFrames(Gesture::MouseDrag(from, to, FLICK_FRAMES));
    // The impulse lands when the stroke ends; one frame more lets the body report its new speed.
    m_framesUntilLanded = FLICK_FRAMES + 1;
    ++m_flicks;
}

void BladeAutopilot::Update()
{
    const GameManager* game = m_game.Get();
    const Rigidbody* body = m_body.Get();
    if (!game || !body || !game->IsGamePlay())
        return;
    if (m_framesUntilLanded > 0)
    {
        --m_framesUntilLanded;
        return;
    }
    Vec3 velocity = body->Velocity();
    velocity.y = 0.0f;
    if (velocity.Length() > REST_SPEED)
        return;
    const Vec3 from = GetTransform().Position();
    Vec3 direction;
    float distance = 0.0f;
    if (!ChooseWay(from, direction, distance))
        return;
    // Carry the blade a little past the last tile, so its edge sweeps that tile too.
    const float travel = std::min(distance + m_cutRadius * 0.5f, REACH + m_cutRadius);
    const float speed = LaunchSpeed(travel);
    m_aim = from + direction * travel;
    Flick(direction * speed - velocity);
}

} // namespace Pellora
