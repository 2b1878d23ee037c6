#include "game/pilots/PersonBladePilot.h"

#include "app/input/InputManager.h"
#include "game/mowers/RotatingBladePlObj.h"
#include "game/pilots/BladeAutopilot.h"
#include "game/pilots/PersonPilot.h"
#include "game/round/GameManager.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/Log.h"
#include "platform/core/runtime/Random.h"
#include "platform/core/runtime/Screen.h"
#include "platform/core/time/Time.h"
#include "platform/input/Gesture.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

using namespace Platform;

namespace Pellora
{

namespace
{
/// Where the thumb rests between flicks, as a share of the screen (from the bottom-left).
constexpr Vec2 THUMB_REST{0.5f, 0.3f};
/// Share of the screen a stroke stays inside.
constexpr float SCREEN_SHARE = 0.9f;
/// The stroke's last four frames must cover this much more than the input manager's least flick.
constexpr float FLICK_MARGIN = 1.15f;
/// Frames back the input manager measures a flick over (its ring of records holds one frame fewer).
constexpr int FLICK_MEASURED = BaseSystem::InputManager::FLICK_FRAME - 1;
/// How far past the last tile of its way a flick means to carry the blade, so its edge sweeps it.
constexpr float PAST_LAST = 0.6f;
} // namespace

void PersonBladePilot::Describe(TypeBuilder<PersonBladePilot>& t)
{
    t.Field("m_alwaysOn", &PersonBladePilot::m_alwaysOn);
}

void PersonBladePilot::Start()
{
    if (!m_alwaysOn && !PersonPilot::WantedInThisRun())
    {
        SetEnabled(false);
        return;
    }
    m_game = GameManager::Instance();
    m_blade = GetComponent<RotatingBladePlObj>();
    m_body = GetComponent<Rigidbody>();
    if (!m_blade || !m_body)
    {
        Log::Warning("Pellora.PersonBladePilot on '" + Name() +
                     "': needs a RotatingBladePlObj and a Rigidbody; off");
        SetEnabled(false);
        return;
    }
    // One draw of the shared source per round, as the stick's person pilot takes.
    m_random.state = Random::NextUInt() | 1u;
}

bool PersonBladePilot::ChooseWay(const ScreenView::Glance& seen, Vec3 from, Vec3& way, float& distance) const
{
    // A tile a rival on the screen is about as near to is gone before a thrown blade gets there.
    auto free = [&](Vec3 g)
    { return !seen.RivalWithin(g, std::hypot(g.x - from.x, g.z - from.z), RIVAL_MARGIN); };
    // The way with the most grass within a flick's reach, of the free grass only or of all of it.
    auto laneWith = [&](bool freeOnly)
    {
        int best = 0;
        for (int i = 0; i < WAYS; ++i)
        {
            const float angle = Mathf::PI * 2.0f * static_cast<float>(i) / WAYS;
            const Vec3 along{std::sin(angle), 0.0f, std::cos(angle)};
            int count = 0;
            float farthest = 0.0f;
            for (const Vec3& g : seen.grass)
            {
                const Vec3 to{g.x - from.x, 0.0f, g.z - from.z};
                const float ahead = Vec3::Dot(to, along);
                if (ahead <= 0.0f || ahead > REACH || (to - along * ahead).Length() > LANE ||
                    (freeOnly && !free(g)))
                    continue;
                ++count;
                farthest = std::max(farthest, ahead);
            }
            if (count > best)
            {
                best = count;
                way = along;
                distance = farthest;
            }
        }
        return best > 0;
    };
    // All it sees lies beyond one flick: towards the nearest of it.
    auto nearestOf = [&](bool freeOnly)
    {
        float nearest = 0.0f;
        for (const Vec3& g : seen.grass)
        {
            const Vec3 to{g.x - from.x, 0.0f, g.z - from.z};
            if (const float d = to.Length();
                d > 1e-3f && (nearest == 0.0f || d < nearest) && (!freeOnly || free(g)))
            {
                nearest = d;
                way = to / d;
            }
        }
        distance = std::min(nearest, FAR_REACH);
        return nearest > 0.0f;
    };
    return laneWith(true) || nearestOf(true) || laneWith(false) || nearestOf(false);
}

void PersonBladePilot::Flick(Vec3 from, Vec3 way, float distance)
{
    const RotatingBladePlObj* blade = m_blade.Get();
    const Rigidbody* body = m_body.Get();
    if (!blade || !body || blade->FlickPower() <= 0.0f)
        return;
    m_lastWay = way;
    const float travel = std::min(distance + PAST_LAST, FAR_REACH);
    const float speed =
        BladeAutopilot::LaunchSpeed(travel) * (1.0f + m_random.Range(-STRENGTH_ERROR, STRENGTH_ERROR));
    // The way on the screen from the blade to where it should end, as the eye reads it, off by the aim.
    bool inFront = false;
    const Vec2 at = m_sight.View().ScreenPoint(from, inFront);
    Vec2 on = m_sight.View().ScreenPoint(from + way * travel, inFront) - at;
    if (on.Length() < 1.0f)
        on = {way.x, way.z};
    const float a = m_random.Range(-AIM_ERROR, AIM_ERROR) * Mathf::DEG2RAD;
    const Vec2 unit =
        Vec2{on.x * std::cos(a) - on.y * std::sin(a), on.x * std::sin(a) + on.y * std::cos(a)}.Normalized();

    // The input manager takes the last frames of a stroke as the flick: a slower stroke is a longer one.
    int frames =
        FEWEST_FRAMES + std::min(MOST_FRAMES - FEWEST_FRAMES,
                                 static_cast<int>(m_random.Next() * (MOST_FRAMES - FEWEST_FRAMES + 1)));
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    const float leastCounted =
        FLICK_MARGIN * BaseSystem::InputManager::FLICK_DISTANCE_RATE * std::hypot(w, h);
    const float counted = std::max(speed * body->Mass() / blade->FlickPower(), leastCounted);
    const float room = SCREEN_SHARE * std::min(std::abs(unit.x) > 1e-4f ? w / std::abs(unit.x) : 1e9f,
                                               std::abs(unit.y) > 1e-4f ? h / std::abs(unit.y) : 1e9f);
    // A long throw across the narrow screen has no room for a slow stroke: it is made quicker instead
    // (a slow one cut short by the screen's edge would carry the blade a fraction of the way).
    const int fit = 1 + static_cast<int>(room * FLICK_MEASURED / counted);
    frames = std::max(FEWEST_FRAMES, std::min(frames, fit));
    const float length = std::min(counted * static_cast<float>(frames - 1) / FLICK_MEASURED, room);
    const Vec2 rest{w * THUMB_REST.x, h * THUMB_REST.y};
    Vec2 start = rest - unit * (length * 0.5f);
    // Kept on the screen: the stroke slides along its way, not off the edge.
    const Vec2 low =
        Vec2{std::min(start.x, start.x + unit.x * length), std::min(start.y, start.y + unit.y * length)};
    const Vec2 high =
        Vec2{std::max(start.x, start.x + unit.x * length), std::max(start.y, start.y + unit.y * length)};
    start.x += std::max(0.0f, -low.x) - std::max(0.0f, high.x - w);
    start.y += std::max(0.0f, -low.y) - std::max(0.0f, high.y - h);
    const Vec2 end = start + unit * length;
    ScriptedInput& input = Input::Scripted();
    if (Application::IsMobilePlatform())
        input.PushFrames(Gesture::Flick(start, end, frames));
    else
        input.PushFrames(Gesture::MouseDrag(start, end, frames));
    m_strokeEnds = Time::GameTime() + static_cast<float>(frames) * Time::DeltaTime();
    m_aim = from + way * travel;
    ++m_flicks;
}

void PersonBladePilot::Update()
{
    const GameManager* game = m_game.Get();
    if (!game || !game->IsGamePlay() || !m_sight.Look(GetTransform(), Time::GameTime()))
        return;
    const ScreenView::Glance& seen = m_sight.Acted();
    const ScreenView::Glance& before = m_sight.Before();
    // Judged on two looks after the last stroke: whether the blade has come to rest.
    if (!seen.sawSelf || !before.sawSelf || before.time <= m_strokeEnds || seen.time <= before.time)
        return;
    Vec3 moved = seen.self - before.self;
    moved.y = 0.0f;
    if (moved.Length() / (seen.time - before.time) > REST_SPEED)
        return;
    Vec3 way;
    float distance = 0.0f;
    if (!ChooseWay(seen, seen.self, way, distance))
    {
        // Nothing in view: the cue's way when it shows one, else on the way it went, a long flick.
        // Towards the arrow at the screen's edge from where the blade shows, as the ground lies under it.
        bool inFront = false;
        const Vec2 towards = seen.cue - m_sight.View().ScreenPoint(seen.self, inFront);
        way = seen.cueShown && towards.Length() >= 1.0f ? Vec3{towards.x, 0.0f, towards.y}.Normalized()
                                                        : m_lastWay;
        distance = FAR_REACH;
    }
    Flick(seen.self, way, distance);
}

} // namespace Pellora
