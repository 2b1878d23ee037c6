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

bool RivalRace::ClaimedByRunners(Vec3 tile, Vec3 from) const
{
    // Grass round the goal of a computer mower that gets there first is as good as cut: it drives there
    // and mows what it finds.
    const float mine = m_speed > 0.0f ? Vec3::Distance(tile, from) / m_speed : 0.0f;
    return std::any_of(m_runners.begin(), m_runners.end(),
                       [&](const Runner& r) {
                           return r.hasGoal && Vec3::Distance(tile, r.goal) <= CLAIM_REACH &&
                                  r.toGoal / r.speed < mine;
                       });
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

GrassObj* RivalRace::PatchToWin(const GrassGrid& grid, Vec3 from, const Usable& usable) const
{
    if (m_speed <= 0.0f)
        return nullptr;
    TakeRunners();
    const int32_t columns = grid.Columns();
    const int32_t rows = grid.Rows();
    m_patches.assign(grid.CellCount(), Patch{});
    const float margin = -CONTEST_MARGIN / m_speed;
    grid.ForEachStandingByCell(
        [&](GrassObj& g, int32_t x, int32_t z)
        {
            const Vec3 at = g.GetTransform().Position();
            if (!usable(g) || ClaimedByRunners(at, from))
                return;
            // Grass somebody else is first to counts a little, the less the further behind: they cut a
            // swath through a patch, not all of it, and a mower first to nothing still has somewhere
            // near to go rather than the one far tile it is least behind on.
            const float lead = LeadOverRunners(at, from);
            const float sure = lead >= margin
                                   ? std::clamp((lead - margin) / SURE_LEAD, 0.1f, 1.0f)
                                   : CONTESTED_SURE * std::max(0.0f, 1.0f + (lead - margin) / BEHIND_TIME);
            if (sure <= 0.0f)
                return;
            Patch& p = m_patches[static_cast<size_t>(z * columns + x)];
            const float away = Vec3::Distance(at, from);
            p.sure += sure;
            if (!p.tile || away < p.nearest)
            {
                p.nearest = away;
                p.tile = &g;
            }
        });
    // Grass a mower is first to now may be gone when it gets there: of a patch, something is left.
    GrassObj* best = nullptr;
    float bestWorth = 0.0f;
    for (int32_t z = 0; z < rows; ++z)
        for (int32_t x = 0; x < columns; ++x)
        {
            const Patch& centre = m_patches[static_cast<size_t>(z * columns + x)];
            if (!centre.tile)
                continue;
            float counted = 0.0f;
            for (int32_t nz = std::max(0, z - 1); nz <= std::min(rows - 1, z + 1); ++nz)
                for (int32_t nx = std::max(0, x - 1); nx <= std::min(columns - 1, x + 1); ++nx)
                    counted += m_patches[static_cast<size_t>(nz * columns + nx)].sure;
            // A far trip crosses cut ground, and the more seconds it takes the likelier somebody else
            // is there first after all: beyond PATCH_FAR_TIME the way weighs ever more.
            const float trip = centre.nearest / m_speed;
            const float far = trip / PATCH_FAR_TIME;
            const float worth = std::min(counted, static_cast<float>(PATCH_FULL)) /
                                ((trip + PATCH_LEAD_IN) * (1.0f + far * far));
            if (worth > bestWorth)
            {
                bestWorth = worth;
                best = centre.tile;
            }
        }
    return best;
}

GrassObj* RivalRace::LeastBehind(const GrassGrid& grid, Vec3 from, float reach, const Usable& usable) const
{
    TakeRunners();
    // Where every tile is somebody else's, one only the player may get to first is still worth the
    // try; those round another's goal only when nothing else is left.
    GrassObj* best = nullptr;
    GrassObj* bestClaimed = nullptr;
    float bestLead = -std::numeric_limits<float>::max();
    float bestClaimedLead = bestLead;
    grid.ForEachStanding(
        [&](GrassObj& g)
        {
            const Vec3 at = g.GetTransform().Position();
            if (Vec3::Distance(at, from) > reach || !usable(g))
                return;
            const float lead =
                m_speed > 0.0f ? LeadOverRunners(at, from) : -std::numeric_limits<float>::max();
            if (ClaimedByRunners(at, from))
            {
                if (lead > bestClaimedLead)
                {
                    bestClaimedLead = lead;
                    bestClaimed = &g;
                }
            }
            else if (lead > bestLead)
            {
                bestLead = lead;
                best = &g;
            }
        });
    return best ? best : bestClaimed;
}

} // namespace Pellora
