// [SECTION] Set-up and the frame: looks, decisions, the thumb
// [SECTION] The decision: grass, gems, the cue
#include "game/pilots/PersonPilot.h"

#include "game/round/GameManager.h"
#include "game/round/RoundOptions.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Random.h"
#include "platform/core/runtime/Screen.h"
#include "platform/core/time/Time.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

using namespace Platform;

namespace Pellora
{

namespace
{
/// Where the thumb goes down: a share of the screen's width and height (from the bottom-left), and
/// how far from it a round's press point may lie.
constexpr Vec2 PRESS_AT{0.5f, 0.24f};
constexpr Vec2 PRESS_SPREAD{0.08f, 0.04f};
/// How far ahead of the character's middle its blade cuts.
constexpr float BLADE_AHEAD = 1.0f;
/// Two sightings of a tile this close are the same tile.
constexpr float SAME_GRASS = 0.25f;

Vec3 Planar(Vec3 v)
{
    return {v.x, 0.0f, v.z};
}

Vec2 Turned(Vec2 v, float degrees)
{
    const float a = degrees * Mathf::DEG2RAD;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
} // namespace

// ---------------------------------------------------------------------------
// [SECTION] Set-up and the frame: looks, decisions, the thumb
// ---------------------------------------------------------------------------

void PersonPilot::Describe(TypeBuilder<PersonPilot>& t)
{
    t.Field("m_alwaysOn", &PersonPilot::m_alwaysOn);
}

bool PersonPilot::WantedInThisRun()
{
    return RoundOptions::Current().PilotOfThisRun() == Pilot::Person;
}

void PersonPilot::Start()
{
    if (!m_alwaysOn && !WantedInThisRun())
    {
        SetEnabled(false);
        return;
    }
    m_game = GameManager::Instance();
    // One draw of the shared source per round: the pilot's own sequence follows the seed, and the
    // game's draws stay as they were whatever the pilot does.
    m_random.state = Random::NextUInt() | 1u;
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    m_pressAt = {w * (PRESS_AT.x + m_random.Range(-PRESS_SPREAD.x, PRESS_SPREAD.x)),
                 h * (PRESS_AT.y + m_random.Range(-PRESS_SPREAD.y, PRESS_SPREAD.y))};
}

void PersonPilot::Update()
{
    const GameManager* game = m_game.Get();
    if (!game)
        return;
    if (game->IsGameEnd() || game->IsRankingFixed())
    {
        if (m_thumb.IsDown())
            m_thumb.Lift();
        m_thumb.Update();
        return;
    }
    // The countdown is looked at too: a person knows the field when the game starts.
    if (m_sight.Look(GetTransform(), Time::GameTime()) && game->IsGamePlay() && m_sight.Acted().time >= 0.0f)
    {
        if (!m_thumb.IsDown())
            m_thumb.Press(m_pressAt);
        Vec2 way;
        if (Decide(m_sight.Acted(), way))
            Drag(way);
    }
    m_thumb.Update();
}

void PersonPilot::Drag(Vec2 way)
{
    m_lastWay = way;
    const Vec2 aimed = Turned(way, m_random.Range(-AIM_ERROR, AIM_ERROR));
    const float length =
        DRAG * static_cast<float>(Screen::Width()) * (1.0f + m_random.Range(-DRAG_VARIATION, DRAG_VARIATION));
    m_thumb.SlideTo(m_pressAt + aimed * length, SLIDE_FRAMES);
}

// ---------------------------------------------------------------------------
// [SECTION] The decision: grass, gems, the cue
// ---------------------------------------------------------------------------

bool PersonPilot::ChooseGrass(const ScreenView::Glance& seen, Vec3 at, Vec3 heading, Vec3& goal,
                              bool& contested)
{
    contested = false;
    // Neighbours by coarse cells over what is in view: a tile's patch is its cell and the eight round it.
    float minX = std::numeric_limits<float>::max();
    float minZ = minX;
    float maxX = -minX;
    float maxZ = -minX;
    for (const Vec3& g : seen.grass)
    {
        minX = std::min(minX, g.x);
        minZ = std::min(minZ, g.z);
        maxX = std::max(maxX, g.x);
        maxZ = std::max(maxZ, g.z);
    }
    const int columns = seen.grass.empty() ? 0 : static_cast<int>((maxX - minX) / DENSE_CELL) + 1;
    const int rows = seen.grass.empty() ? 0 : static_cast<int>((maxZ - minZ) / DENSE_CELL) + 1;
    std::vector<int> cells(static_cast<size_t>(columns * rows), 0);
    auto cellOf = [&](Vec3 g)
    {
        return std::pair<int, int>{static_cast<int>((g.x - minX) / DENSE_CELL),
                                   static_cast<int>((g.z - minZ) / DENSE_CELL)};
    };
    for (const Vec3& g : seen.grass)
    {
        const auto [cx, cz] = cellOf(g);
        ++cells[static_cast<size_t>(cz * columns + cx)];
    }
    const Vec3 blade = at + heading * BLADE_AHEAD;
    // What a tile is worth against its distance: its neighbours in view, lying the way it goes, and
    // whether a rival in view is about as near to it.
    auto costOf = [&](Vec3 g, int neighbours, bool& theirs)
    {
        const Vec3 to = Planar(g - at);
        const float distance = to.Length();
        const float dense = DENSE_PULL * static_cast<float>(std::min(neighbours, DENSE_COUNT)) / DENSE_COUNT;
        const float ahead = distance > 1e-3f ? Vec3::Dot(to / distance, heading) : 1.0f;
        theirs = seen.RivalWithin(g, distance, RIVAL_MARGIN);
        return distance - dense - TURN_PULL * (ahead + 1.0f) * 0.5f + (theirs ? RIVAL_PUSH : 0.0f);
    };
    float best = std::numeric_limits<float>::max();
    float kept = std::numeric_limits<float>::max();
    bool bestContested = false;
    bool keptContested = false;
    Vec3 bestAt;
    for (const Vec3& g : seen.grass)
    {
        if (Vec3::Distance(Planar(g), Planar(blade)) < CUT_SOON)
            continue;
        const auto [cx, cz] = cellOf(g);
        int neighbours = 0;
        for (int z = std::max(0, cz - 1); z <= std::min(rows - 1, cz + 1); ++z)
            for (int x = std::max(0, cx - 1); x <= std::min(columns - 1, cx + 1); ++x)
                neighbours += cells[static_cast<size_t>(z * columns + x)];
        bool theirs = false;
        const float cost = costOf(g, neighbours, theirs);
        if (cost < best)
        {
            best = cost;
            bestAt = g;
            bestContested = theirs;
        }
        if (m_hasGoal && Vec3::Distance(Planar(g), Planar(m_goal)) < SAME_GRASS)
        {
            kept = cost;
            keptContested = theirs;
            m_goalSeenAt = seen.time;
        }
    }
    if (m_hasGoal && kept == std::numeric_limits<float>::max() &&
        RemembersGoal(seen, m_goal, m_goalSeenAt, blade))
        kept = costOf(m_goal, 0, keptContested);
    if (best == std::numeric_limits<float>::max() && kept == std::numeric_limits<float>::max())
        return false;
    // Changing its mind costs a person a moment: the goal stays unless another is clearly better.
    const bool keep = kept <= best + KEEP_MARGIN;
    goal = keep ? m_goal : bestAt;
    contested = keep ? keptContested : bestContested;
    if (!keep)
        m_goalSeenAt = seen.time;
    return true;
}

bool PersonPilot::RemembersGoal(const ScreenView::Glance& seen, Vec3 goal, float seenAt, Vec3 blade)
{
    // The goal has slipped off the screen's edge (the view follows the character a look behind, so
    // grass at the edge comes and goes): a person still knows it is there for a moment. Gone from a
    // spot that was in view, it was cut.
    return seen.time <= seenAt + GOAL_MEMORY && !seen.Showed(goal + Vec3::Up() * ScreenView::SEEN_HEIGHT) &&
           Vec3::Distance(Planar(goal), Planar(blade)) >= CUT_SOON;
}

bool PersonPilot::Decide(const ScreenView::Glance& seen, Vec2& way)
{
    ++m_decisions;
    const float now = Time::GameTime();
    // The way it goes is the way the thumb last told it (what it was seen doing lags a look behind,
    // and steering by that swings from side to side); how fast, it is seen doing.
    const ScreenView::Glance& before = m_sight.Before();
    float speed = 0.0f;
    if (seen.sawSelf && before.sawSelf && seen.time > before.time)
        speed = Planar(seen.self - before.self).Length() / (seen.time - before.time);
    const Vec3 heading = Vec3{m_lastWay.x, 0.0f, m_lastWay.y}.Normalized();
    // Where the character is by now, as a person judges it.
    const Vec3 at = seen.self + heading * speed * std::max(0.0f, now - seen.time);

    Vec3 goal;
    bool contested = false;
    bool found = seen.sawSelf && ChooseGrass(seen, at, heading, goal, contested);
    // Every tile in view is a rival's to take first, and the HUD points at grass nobody is nearer to:
    // a person follows the arrow.
    if (found && contested && seen.cueShown)
    {
        found = false;
        m_ceded = goal;
        m_cededUntil = now + CEDED_MEMORY;
    }
    // A rival seen making for that grass a moment ago is still on its way when it has left the screen:
    // turning back to it at every look would leave the character swinging between it and the arrow.
    else if (found && seen.cueShown && now < m_cededUntil &&
             Vec3::Distance(Planar(goal), Planar(m_ceded)) < CEDED_REACH)
        found = false;
    float nearestGem = GEM_REACH;
    Vec3 gemAt;
    bool gem = false;
    // A gem a rival is about as near to drifts to the rival: a person does not race it there.
    for (const Vec3& g : seen.gems)
        if (const float d = Vec3::Distance(Planar(g), Planar(at));
            seen.sawSelf && d < nearestGem && !seen.RivalWithin(g, d, RIVAL_MARGIN))
        {
            nearestGem = d;
            gemAt = g;
            gem = true;
        }
    if (gem && (!found || nearestGem - GEM_PULL < Vec3::Distance(Planar(goal), Planar(at))))
    {
        goal = gemAt;
        found = true;
        m_goalSeenAt = -std::numeric_limits<float>::max(); // a gem rolls: not looked for where it was
    }
    m_hasGoal = found;
    if (found)
    {
        m_goal = goal;
        // The way on the screen from the character to the goal, as the eye reads it.
        bool inFront = false;
        const Vec2 from = m_sight.View().ScreenPoint(at, inFront);
        const Vec2 to = m_sight.View().ScreenPoint(goal, inFront);
        const Vec2 d = to - from;
        if (d.Length() < 1.0f)
            return false;
        way = d.Normalized();
        return true;
    }
    if (seen.cueShown)
    {
        // Towards the arrow at the screen's edge, from where the character shows.
        bool inFront = false;
        const Vec2 towards = seen.cue - m_sight.View().ScreenPoint(at, inFront);
        if (towards.Length() >= 1.0f)
        {
            ++m_cueDecisions;
            way = towards.Normalized();
            return true;
        }
    }
    way = m_lastWay; // nothing to go for: on the way it went
    return true;
}

} // namespace Pellora
