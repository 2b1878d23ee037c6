#include "game/RivalRace.h"

#include "game/GrassGrid.h"
#include "game/GrassObj.h"
#include "game/NpcObj.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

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
                other.rival = o->GetComponent<NpcObj>();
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

float RivalRace::Lead(Vec3 tile, Vec3 from) const
{
    if (m_speed <= 0.0f)
        return -std::numeric_limits<float>::max();
    // By time, not distance: a slower rival loses a race to the player it is a little nearer than.
    const float mine = Vec3::Distance(tile, from) / m_speed;
    float first = std::numeric_limits<float>::max();
    for (const Other& other : m_others)
    {
        const Transform* o = other.body.Get();
        if (!o)
            continue;
        const NpcObj* npc = other.rival.Get();
        Vec3 velocity = other.velocity;
        velocity.y = 0.0f;
        const float moving = velocity.Length();
        // The player may be quicker than its nominal speed (a flicked blade is).
        const float speed = npc ? npc->Speed() : std::max(m_playerSpeed, moving);
        if (speed <= 0.0f)
            continue;
        float way = Vec3::Distance(tile, o->Position());
        // A rival on its way passes its goal first (the player: the way it moves, or faces); trailing
        // it there only finds cut grass.
        if (const Transform* goal = npc ? npc->Target() : nullptr)
            way = std::min(way, Vec3::Distance(o->Position(), goal->Position()) +
                                    Vec3::Distance(goal->Position(), tile));
        else if (!npc)
        {
            const Vec3 heading = moving > MOVING_SPEED ? velocity / moving : o->Forward();
            way =
                std::min(way, HEADING_REACH + Vec3::Distance(o->Position() + heading * HEADING_REACH, tile));
        }
        // Its blade cuts a swath: grass beside its way is as good as gone.
        first = std::min(first, std::max(0.0f, way - SWATH) / speed);
    }
    return first - mine;
}

bool RivalRace::IsContested(Vec3 tile, Vec3 from) const
{
    return m_speed > 0.0f && Lead(tile, from) < -CONTEST_MARGIN / m_speed;
}

GrassObj* RivalRace::NearestOurs(const GrassGrid& grid, Vec3 from, const Usable& usable) const
{
    return grid.FindNearest(from, [&](const GrassObj& g)
                            { return usable(g) && !IsContested(g.GetTransform().Position(), from); });
}

GrassObj* RivalRace::LeastBehind(const GrassGrid& grid, Vec3 from, float reach, const Usable& usable) const
{
    GrassObj* best = nullptr;
    float bestLead = -std::numeric_limits<float>::max();
    grid.ForEachStanding(
        [&](GrassObj& g)
        {
            const Vec3 at = g.GetTransform().Position();
            if (Vec3::Distance(at, from) > reach || !usable(g))
                return;
            if (const float lead = Lead(at, from); lead > bestLead)
            {
                bestLead = lead;
                best = &g;
            }
        });
    return best;
}

} // namespace Pellora
