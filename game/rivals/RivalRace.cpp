#include "game/rivals/RivalRace.h"

#include "game/field/GrassGrid.h"
#include "game/field/GrassObj.h"
#include "game/mowers/CharaBase.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"

#include <algorithm>
#include <limits>

using namespace Platform;

namespace Pellora
{

void RivalRace::Track(const GameObject& self)
{
    m_others.clear();
    for (const char* tag : {"Player", "NPC"})
        for (GameObject* o : GameObject::FindGameObjectsWithTag(tag))
            if (o != &self && o->GetTransform().Parent() == nullptr)
            {
                Other other;
                other.body = &o->GetTransform();
                if (o->CompareTag("NPC"))
                    other.rival = o->GetComponent<CharaBase>();
                other.lastPosition = o->GetTransform().Position();
                m_others.push_back(other);
            }
}

void RivalRace::Observe(float step)
{
    if (step <= 0.0f)
        return;
    // A quarter of a second of smoothing: enough to tell the way a flicked blade or a
    // steered mower goes, without the jitter of one step.
    const float blend = std::min(1.0f, step / VELOCITY_SMOOTHING);
    for (Other& o : m_others)
        if (const Transform* body = o.body.Get(); body && !o.rival)
        {
            const Vec3 now = body->Position();
            o.velocity = o.velocity + ((now - o.lastPosition) / step - o.velocity) * blend;
            o.lastPosition = now;
        }
}

void RivalRace::SetSpeeds(float mine, float player)
{
    m_speed = mine;
    m_playerSpeed = player;
}

void RivalRace::TakeRunners() const
{
    m_runners.clear();
    for (const Other& other : m_others)
    {
        const Transform* o = other.body.Get();
        if (!o)
            continue;
        const CharaBase* npc = other.rival.Get();
        Vec3 velocity = other.velocity;
        velocity.y = 0.0f;
        const float moving = velocity.Length();
        // The player may be quicker than its nominal speed (a flicked blade is).
        const float speed = npc ? npc->Speed() : std::max(m_playerSpeed, moving);
        if (speed <= 0.0f)
            continue;
        Runner r;
        r.position = o->Position();
        r.speed = speed;
        // A rival on its way passes its goal first (the player: the way it moves, or faces); trailing
        // it there only finds cut grass.
        if (const Transform* goal = npc ? npc->Target() : nullptr)
        {
            r.hasGoal = true;
            r.goal = goal->Position();
            r.toGoal = Vec3::Distance(r.position, r.goal);
        }
        else if (!npc)
        {
            const Vec3 heading = moving > MOVING_SPEED ? velocity / moving : o->Forward();
            r.hasAhead = true;
            r.ahead = r.position + heading * HEADING_REACH;
        }
        m_runners.push_back(r);
    }
}

float RivalRace::LeadOverRunners(Vec3 tile, Vec3 from) const
{
    // By time, not distance: a slower rival loses a race to the player it is a little nearer than.
    const float mine = Vec3::Distance(tile, from) / m_speed;
    float first = std::numeric_limits<float>::max();
    for (const Runner& r : m_runners)
    {
        float way = Vec3::Distance(tile, r.position);
        if (r.hasGoal)
            way = std::min(way, r.toGoal + Vec3::Distance(r.goal, tile));
        else if (r.hasAhead)
            way = std::min(way, HEADING_REACH + Vec3::Distance(r.ahead, tile));
        // Its blade cuts a swath: grass beside its way is as good as gone.
        first = std::min(first, std::max(0.0f, way - SWATH) / r.speed);
    }
    return first - mine;
}

float RivalRace::Lead(Vec3 tile, Vec3 from) const
{
    if (m_speed <= 0.0f)
        return -std::numeric_limits<float>::max();
    TakeRunners();
    return LeadOverRunners(tile, from);
}

bool RivalRace::IsContested(Vec3 tile, Vec3 from) const
{
    return m_speed > 0.0f && Lead(tile, from) < -CONTEST_MARGIN / m_speed;
}

GrassObj* RivalRace::NearestOurs(const GrassGrid& grid, Vec3 from, const Usable& usable) const
{
    if (m_speed <= 0.0f)
        return grid.FindNearest(from, usable);
    // Nothing moves during the search: the others are read once, not once per tile.
    TakeRunners();
    const float margin = -CONTEST_MARGIN / m_speed;
    return grid.FindNearest(
        from, [&](const GrassObj& g)
        { return usable(g) && !(LeadOverRunners(g.GetTransform().Position(), from) < margin); });
}

GrassObj* RivalRace::LeastBehind(const GrassGrid& grid, Vec3 from, float reach, const Usable& usable) const
{
    GrassObj* best = nullptr;
    float bestLead = -std::numeric_limits<float>::max();
    TakeRunners();
    grid.ForEachStanding(
        [&](GrassObj& g)
        {
            const Vec3 at = g.GetTransform().Position();
            if (Vec3::Distance(at, from) > reach || !usable(g))
                return;
            if (const float lead =
                    m_speed > 0.0f ? LeadOverRunners(at, from) : -std::numeric_limits<float>::max();
                lead > bestLead)
            {
                bestLead = lead;
                best = &g;
            }
        });
    return best;
}

} // namespace Pellora
