// [SECTION] Set-up: the player's speed, the difficulty, the agent
// [SECTION] Goals: searching the field, giving up
// [SECTION] The physics step: catch-up, stop, drive
// [SECTION] The flower look-ahead
#include "game/rivals/NpcObj.h"

#include "game/field/BreakObjectManager.h"
#include "game/field/FieldBounds.h"
#include "game/field/GrassGrid.h"
#include "game/field/GrassObj.h"
#include "game/mowers/PlayerObj.h"
#include "game/rivals/RivalDifficulty.h"
#include "game/round/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Log.h"
#include "platform/core/runtime/Random.h"
#include "platform/core/time/Time.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace Platform;

namespace Pellora
{

namespace
{
/// How far a detour point may lie from the navigation mesh and still count as on the field.
constexpr float DETOUR_ON_MESH = 0.5f;
} // namespace

// ---------------------------------------------------------------------------
// [SECTION] Set-up: the player's speed, the difficulty, the agent
// ---------------------------------------------------------------------------

void NpcObj::Describe(TypeBuilder<NpcObj>& t)
{
    t.Base<CharaBase>();
    t.Field("m_id", &NpcObj::m_id);
    t.Field("m_searchRange", &NpcObj::m_searchRange);
    t.Field("m_sphereCollider", &NpcObj::m_sphereCollider);
    t.Field("m_layerMask", &NpcObj::m_layerMask);
    t.Field("m_lookAhead", &NpcObj::m_lookAhead);
    t.Field("m_gemChance", &NpcObj::m_gemChance);
}

void NpcObj::ApplyDifficulty(const RivalLevel& level)
{
    // All mowers drive at the player's speed at most: a step may slow a rival, never speed it past.
    m_speedFactor = std::clamp(level.speed, 0.0f, 1.0f);
    if (level.searchRange > 0.0f)
    {
        m_searchRange = level.searchRange;
        m_searchRangeSet = true;
    }
    m_lookAhead = std::max(0.0f, level.lookAhead);
    m_gemChance = std::clamp(level.gemChance, 0.0f, 1.0f);
    m_nearestGoal = std::clamp(level.nearestGoal, 0.0f, 1.0f);
    m_catchUp = std::max(0.0f, level.catchUp);
    m_catchUpSpeed = std::clamp(level.catchUpSpeed, 0.0f, 1.0f);
    m_outward = std::max(0.0f, level.outward);
}

void NpcObj::Start()
{
    if (const RivalDifficulty* curve = RivalDifficulty::Current(); curve && curve->HasSteps())
        ApplyDifficulty(curve->ForLevel(RivalDifficulty::PlayedLevel()));
    GameManager* game = GameManager::Instance();
    if (PlayerObj* player = game ? game->Player() : nullptr)
        m_speed = player->Speed();
    else
        // The alternative player characters are no mowers; the scene data's speed stands.
        Log::Info("Pellora.NpcObj on '" + Name() + "': no player mower to copy the speed from; keeping " +
                  std::to_string(m_speed));
    m_playerSpeed = m_speed;
    m_speed *= m_speedFactor;
    m_cruiseSpeed = m_speed;
    m_race.SetSpeeds(m_speed, m_playerSpeed);
    CharaBase::Start();
    if (m_nearestGoal > 0.0f)
        m_race.Track(GetGameObject());
    m_searchRangeBase = m_searchRange;
    // Otherwise the sphere keeps its scene-data radius until the first search.
    if (m_searchRangeSet)
        SetSearchRadius(m_searchRange);
    // Every grass goal comes from the grid: the sphere would only report gems, at the price of testing
    // every tile in it every step.
    m_sphereSenses = m_nearestGoal < 1.0f;
    if (SphereCollider* sphere = m_sphereCollider.Get(); sphere && !m_sphereSenses)
        sphere->SetEnabled(false);
    m_agent = GetComponent<NavMeshAgent>();
    if (NavMeshAgent* agent = m_agent.Get())
    {
        // The body follows the agent, turns included: a kinematic body moved by the world keeps its
        // colliders in step without a teleport every step.
        agent->SetUpdatePosition(false);
        agent->SetUpdateRotation(false);
        agent->SetSpeed(m_speed);
    }
    else
        Log::Error("Pellora.NpcObj on '" + Name() + "': no NavMeshAgent on the object; it will not drive");
}

GrassObj* NpcObj::TargetGrass() const
{
    return m_targetGrass.Get();
}

void NpcObj::SetTargetGrass(GrassObj* grass)
{
    m_targetGrass = grass;
}

// ---------------------------------------------------------------------------
// [SECTION] Goals: searching the field, giving up
// ---------------------------------------------------------------------------

Vec3 NpcObj::SearchFrom() const
{
    const Transform& self = GetTransform();
    Vec3 from = self.Position() + self.Forward() * NEAREST_FROM_AHEAD;
    if (m_outward <= 0.0f)
        return from;
    // Looking from a little further out makes the outer grass nearer: the field is mown from the fence
    // in, and what is left at the end lies towards the middle, in reach of every mower.
    const FieldBounds* bounds = FieldBounds::Current();
    Vec3 out = from - (bounds ? bounds->GetTransform().Position() : Vec3::Zero());
    out.y = 0.0f;
    return out.Length() > 1e-3f ? from + out.Normalized() * m_outward : from;
}

GrassObj* NpcObj::NearestGrass(Vec3 from, float reach) const
{
    const BreakObjectManager* field = BreakObjectManager::Instance();
    if (!field)
        return nullptr;
    const RivalRace::Usable usable = [this](const GrassObj& g) { return !IsIgnored(g.GetGameObject()); };
    GrassObj* nearest = GrassToWin(field->Grid(), from, usable);
    if (nearest && Vec3::Distance(nearest->GetTransform().Position(), from) <= reach)
        return nearest;
    // Every tile in reach is somebody else's: the one this mower is least behind on.
    return m_race.LeastBehind(field->Grid(), from, reach, usable);
}

bool NpcObj::Stranded() const
{
    const GameManager* game = m_gameManager.Get();
    const float lastCut = game ? game->Tally(m_id + 1).lastCutTime : -1.0f;
    return lastCut >= 0.0f && Time::GameTime() - lastCut > STRANDED_TIME;
}

GrassObj* NpcObj::GrassToWin(const GrassGrid& grid, Vec3 from, const RivalRace::Usable& usable) const
{
    const Vec3 at = GetTransform().Position();
    // A mower that has gone long without a cut has been beaten to every tile it chose, near ones
    // first: it heads for the patch where it is surest of grass, wherever that lies.
    if (Stranded())
    {
        if (GrassObj* patch = m_race.PatchToWin(grid, at, usable))
            return patch;
        return m_race.LeastBehind(grid, from, std::numeric_limits<float>::max(), usable);
    }
    GrassObj* ours = m_race.NearestOurs(grid, from, usable);
    if (ours && Vec3::Distance(ours->GetTransform().Position(), from) <= NEAR_ENOUGH)
        return ours;
    // Nothing near is this mower's: a lone tile far off is gone by the time it gets there, and the
    // patch everybody drives to is cut under their noses. Where it is first to the most grass for the
    // way, something is left when it arrives.
    if (GrassObj* patch = m_race.PatchToWin(grid, at, usable))
        return patch;
    // Every tile is claimed round another's goal: the one it is least behind on.
    return m_race.LeastBehind(grid, at, std::numeric_limits<float>::max(), usable);
}

bool NpcObj::SearchesTheField()
{
    if (m_nearestGoal <= 0.0f)
        return false;
    // One draw per search: the mower either looks over the field or waits for its sphere.
    if (!m_searchDrawn)
    {
        m_searchDrawn = true;
        // Without the sphere nothing else would ever report a goal; with the last few tiles scattered
        // over the field a widening sphere would take the first it meets, far or not.
        // A mower beaten to its tiles for a while chooses where it wins, not what its sphere meets first.
        m_searchesField = !m_sphereSenses || FewTilesLeft() || Stranded() || Random::Value() < m_nearestGoal;
    }
    // A racing mower whose sphere has grown past its reach has nothing near it: what lies beyond is
    // better chosen on the field, where it can see who gets there first.
    if (!m_searchesField && m_searchRange > m_searchRangeBase * SPHERE_REACH)
        m_searchesField = true;
    if (!m_searchesField)
        return false;
    GrassObj* nearest = NearestGrass(SearchFrom(), std::numeric_limits<float>::max());
    if (!nearest)
        return false;
    TakeGrassGoal(*nearest, true);
    return true;
}

bool NpcObj::GrassNear(Vec3 position)
{
    const BreakObjectManager* field = BreakObjectManager::Instance();
    if (!field)
        return true;
    bool found = false;
    field->Grid().ForEachStandingIn(position.x - GRASS_NEAR, position.z - GRASS_NEAR, position.x + GRASS_NEAR,
                                    position.z + GRASS_NEAR,
                                    [&found](GrassObj&, float, float)
                                    {
                                        found = true;
                                        return false;
                                    });
    return found;
}

bool NpcObj::FewTilesLeft()
{
    const BreakObjectManager* field = BreakObjectManager::Instance();
    return field && field->MaxCount() > 0 &&
           static_cast<float>(field->Count()) <= FEW_LEFT * static_cast<float>(field->MaxCount());
}

void NpcObj::TakeGrassGoal(GrassObj& grass, bool fromField)
{
    m_targetGrass = &grass;
    m_target = &grass.GetTransform();
    if (GameManager* game = m_gameManager.Get())
        game->CountGoal(fromField);
}

void NpcObj::OnGrassReported(GrassObj& reported)
{
    GrassObj& goal = ChooseGrassGoal(reported);
    TakeGrassGoal(goal, &goal != &reported);
}

GrassObj& NpcObj::ChooseGrassGoal(GrassObj& reported) const
{
    // No draw at all without the share: the plain mower's random sequence stays as it was.
    if (m_nearestGoal <= 0.0f || Random::Value() >= m_nearestGoal)
        return reported;
    GrassObj* nearest = NearestGrass(SearchFrom(), m_searchRange);
    return nearest ? *nearest : reported;
}

void NpcObj::OfferGem(GameObject& gem)
{
    // Over the last few tiles the race is for the grass: a gem chase there only drags the round out.
    if (FewTilesLeft())
        return;
    // A mower with no grass near goes to the grass: a gem in a mown corner keeps it there while the
    // others cut what is left.
    if (!GrassNear(GetTransform().Position()))
        return;
    // A gem another mower gets to first drifts to it: chased, it is lost, and the chase costs the grass.
    if (m_nearestGoal > 0.0f && m_race.IsContested(gem.GetTransform().Position(), GetTransform().Position()))
        return;
    if (HasTarget())
    {
        if (Random::Value() < m_gemChance && !IsIgnored(gem))
        {
            m_targetGrass.Reset();
            m_target = &gem.GetTransform();
        }
        return;
    }
    if (!IsIgnored(gem))
        m_target = &gem.GetTransform();
}

void NpcObj::LookForGems(Vec3 position)
{
    GameObject::FindGameObjectsWithTag("Gem", m_gems);
    for (GameObject* gem : m_gems)
        if (Vec3::Distance(gem->GetTransform().Position(), position) <= m_searchRange)
            OfferGem(*gem);
}

bool NpcObj::IsIgnored(const GameObject& goal) const
{
    for (const Ignored& i : m_ignored)
        if (i.until > m_clock && i.goal.Get() == &goal)
            return true;
    return false;
}

void NpcObj::GiveUp()
{
    std::erase_if(m_ignored, [this](const Ignored& i) { return i.until <= m_clock || !i.goal; });
    if (Transform* target = m_target.Get())
        m_ignored.push_back({Handle<GameObject>(&target->GetGameObject()), m_clock + IGNORE_TIME});
    m_target.Reset();
    m_targetGrass.Reset();
    m_offset = Vec3::Zero();
    m_progressGoal.Reset();
}

bool NpcObj::MakesNoProgress(Vec3 position, Vec3 goal)
{
    const float distance = Vec3::Distance(position, goal);
    if (m_progressGoal.Get() != m_target.Get())
    {
        m_progressGoal = m_target;
        m_progressDistance = distance;
        m_progressSince = m_clock;
        return false;
    }
    if (distance + PROGRESS_DISTANCE <= m_progressDistance)
    {
        m_progressDistance = distance;
        m_progressSince = m_clock;
        return false;
    }
    return m_clock - m_progressSince > GIVE_UP_TIME;
}

// ---------------------------------------------------------------------------
// [SECTION] The physics step: catch-up, stop, drive
// ---------------------------------------------------------------------------

void NpcObj::SetSearchRadius(float radius)
{
    if (SphereCollider* sphere = m_sphereCollider.Get())
        sphere->SetRadius(radius);
}

void NpcObj::CatchUp(NavMeshAgent& agent, const GameManager& game)
{
    const float fast = m_playerSpeed * m_catchUpSpeed;
    if (m_catchUp <= 0.0f || m_cruiseSpeed >= fast)
        return;
    const float lastCut = game.Tally(m_id + 1).lastCutTime;
    // A rival that has gone a while without a cut catches up, and so do all of them over the last few
    // tiles: the end of a round is a race to them, not a stroll.
    const bool behind = (lastCut >= 0.0f && Time::GameTime() - lastCut > m_catchUp) || FewTilesLeft();
    const float wanted = behind ? fast : m_cruiseSpeed;
    if (wanted != m_speed)
    {
        m_speed = wanted;
        agent.SetSpeed(m_speed);
        m_race.SetSpeeds(m_speed, m_playerSpeed);
    }
}

void NpcObj::Stop()
{
    if (m_stopped)
        return;
    m_stopped = true;
    // No coasting: the ranking is fixed, so the mower halts where it stands.
    if (NavMeshAgent* agent = m_agent.Get())
        agent->ResetPath();
    if (Animator* animator = m_animator.Get())
        animator->SetFloat("Speed", 0.0f);
}

void NpcObj::FixedUpdate()
{
    const float step = Time::DeltaTime();
    Rigidbody* body = m_rigidbody.Get();
    NavMeshAgent* agent = m_agent.Get();
    if (!body || !agent)
        return;
    body->SetVelocity(Vec3::Zero());
    GameManager* game = m_gameManager.Get();
    if (game && game->IsRankingFixed())
    {
        Stop();
        return;
    }
    m_clock += step;
    const Vec3 position = GetTransform().Position();

    if (!game || !game->IsGamePlay())
        agent->SetDestination(position);
    else
    {
        CatchUp(*agent, *game);
        if (m_nearestGoal > 0.0f)
            m_race.Observe(step);
        if (!m_sphereSenses)
            LookForGems(position);
        if (!m_target)
            SearchForGoal(step);
        else
        {
            EndSearch();
            LookAheadForFlowers(position);
            // A step that drops or changes the goal sets no destination. The body follows the agent all
            // the same: the agent drives on either way, and a body left behind for a step would jump two
            // steps at once in the next.
            if (KeepGoal(position))
                SteerTo(*agent, position);
        }
    }
    Drive(*body, *agent, position, step);
}

void NpcObj::SearchForGoal(float step)
{
    if (SearchesTheField())
        return; // found on the field's grid at once; the move heads there from this step on
    // Searching: the sphere widens by SEARCH_GROWTH_PER_SECOND bases per second, without bound.
    m_searchRange = m_searchRangeBase * m_srRange;
    SetSearchRadius(m_searchRange);
    m_srRange += step * SEARCH_GROWTH_PER_SECOND;
}

void NpcObj::EndSearch()
{
    m_searchDrawn = false;
    if (m_srRange > SEARCH_SHRINK_THRESHOLD)
    {
        m_srRange = 1.0f;
        m_searchRange = m_searchRangeBase;
        SetSearchRadius(m_searchRangeBase);
    }
}

bool NpcObj::KeepGoal(Vec3 position)
{
    GrassObj* grass = m_targetGrass.Get();
    Transform* target = m_target.Get();
    if (grass &&
        (grass->IsBroken() || !target || Vec3::Distance(position, target->Position()) < REACH_DISTANCE))
    {
        // Cut by anyone, or close enough: the blade will have it or somebody else did.
        m_target.Reset();
        m_targetGrass.Reset();
        return false;
    }
    if (grass && m_searchesField && m_clock >= m_nextReview)
    {
        // A racing mower looks again now and then: a tile somebody else will reach first is theirs,
        // when there is one that is not.
        m_nextReview = m_clock + REVIEW_INTERVAL;
        const BreakObjectManager* field = BreakObjectManager::Instance();
        if (field && m_race.IsContested(target->Position(), position))
            if (GrassObj* other =
                    GrassToWin(field->Grid(), position,
                               [this](const GrassObj& g) { return !IsIgnored(g.GetGameObject()); });
                other && other != grass)
            {
                TakeGrassGoal(*other, true);
                return false;
            }
    }
    if (target && MakesNoProgress(position, target->Position()))
    {
        // Circling, parked at the fence, or blocked by the others: leave it to them for a while.
        GiveUp();
        return false;
    }
    return true;
}

void NpcObj::SteerTo(NavMeshAgent& agent, Vec3 position)
{
    if (Vec3::Distance(position, m_offset) < REACH_DISTANCE ||
        (m_offset != Vec3::Zero() && Vec3::Distance(position, agent.Destination()) < REACH_DISTANCE &&
         Vec3::Distance(agent.Destination(), m_offset) < DETOUR_ON_MESH + REACH_DISTANCE))
        m_offset = Vec3::Zero();

    const Transform* target = m_target.Get();
    if (!target)
        agent.SetDestination(m_offset); // a gem goal dropped before a flower: detour, or the origin
    else if (m_offset.x != 0.0f && m_offset.z != 0.0f)
        agent.SetDestination(m_offset);
    else
    {
        m_offset = Vec3::Zero();
        // A goal the mesh cannot reach (a gem off the field) would keep the old path forever.
        if (!agent.SetDestination(target->Position()))
            GiveUp();
    }
}

void NpcObj::Drive(Rigidbody& body, NavMeshAgent& agent, Vec3 position, float step)
{
    // The body follows the agent's simulated position; the agent is never set from the body.
    const Vec3 next = agent.NextPosition();
    body.MovePosition(next);
    body.MoveRotation(agent.NextRotation());
    const Transform& self = GetTransform();
    const Vec3 d = next - position;
    const float planarSpeed = step > 0.0f
                                  ? std::sqrt(Vec3::Dot(d, self.Right()) * Vec3::Dot(d, self.Right()) +
                                              Vec3::Dot(d, self.Forward()) * Vec3::Dot(d, self.Forward())) /
                                        step
                                  : 0.0f;
    if (Transform* wheel = m_wheel.Get())
        wheel->Rotate(Vec3::Right(), planarSpeed * m_wheelRotSpeed * step);
    if (Animator* animator = m_animator.Get())
        animator->SetFloat("Speed", planarSpeed, 0.1f, step);
}

// ---------------------------------------------------------------------------
// [SECTION] The flower look-ahead
// ---------------------------------------------------------------------------

int NpcObj::FlowerTurns()
{
    // Counted since the mower last cut grass, whatever its goal: a goal given up beyond a flower bed is
    // followed by the next one beyond it, and counted per goal the turns would start again each time.
    // A flower cut on the way through starts nothing again: the mower would turn back into the bed.
    const GameManager* game = m_gameManager.Get();
    const int cuts = game ? game->Tally(m_id + 1).grass : 0;
    if (cuts != m_cutsAtTurns)
    {
        m_cutsAtTurns = cuts;
        m_flowerTurns = 0;
    }
    return m_flowerTurns;
}

void NpcObj::NoteFlowerTurn()
{
    FlowerTurns();
    ++m_flowerTurns;
}

Vec3 NpcObj::DetourFrom(Vec3 position) const
{
    const Vec3 right = GetTransform().Right() * DETOUR_DISTANCE;
    Vec3 onMesh;
    if (!NavMesh::Exists() || NavMesh::SamplePosition(position + right, onMesh, DETOUR_ON_MESH))
        return position + right;
    // Along a fence the right may lie off the field: a detour there is never reached.
    if (NavMesh::SamplePosition(position - right, onMesh, DETOUR_ON_MESH))
        return position - right;
    return position + right;
}

void NpcObj::LookAheadForFlowers(Vec3 position)
{
    if (m_lookAhead <= 0.0f)
        return;
    // Where no uncut flower can be in reach of the cast, it could only find grass: leave it out.
    if (const BreakObjectManager* field = BreakObjectManager::Instance();
        field && !field->Grid().MayHaveFlowerNear(position, m_lookAhead + LOOK_RADIUS))
        return;
    Transform& self = GetTransform();
    const Vec3 origin = position + Vec3::Up() * LOOK_HEIGHT;
    const Vec3 right = self.Right();
    const std::vector<RaycastHit> hits = Physics::SphereCastAll(
        origin, LOOK_RADIUS, self.Forward(), m_lookAhead, m_layerMask, QueryTriggerInteraction::Collide);
    for (const RaycastHit& hit : hits)
    {
        GrassObj* ahead = hit.collider ? hit.collider->GetComponent<GrassObj>() : nullptr;
        if (!ahead || ahead->Type() != GrassObj::GrassType::Flower || ahead->IsBroken())
            continue;
        if (m_target && !m_targetGrass)
            m_target.Reset(); // a gem behind a flower is not worth the flower
        // A mower that keeps turning away from the flowers before one goal circles them for ever (grass
        // can even stand where a flower stands): after a few turns the goal is taken, flowers and all.
        GrassObj* goal = m_targetGrass.Get();
        if (goal && FlowerTurns() >= FLOWER_TURN_LIMIT)
            return;

        RaycastHit side;
        bool found = Physics::SphereCast(origin, LOOK_RADIUS, right, side, LOOK_SIDEWAYS, m_layerMask,
                                         QueryTriggerInteraction::Collide);
        if (!found)
            found = Physics::SphereCast(origin, LOOK_RADIUS, -right, side, LOOK_SIDEWAYS, m_layerMask,
                                        QueryTriggerInteraction::Collide);
        if (found)
        {
            GrassObj* tile = side.collider ? side.collider->GetComponent<GrassObj>() : nullptr;
            if (tile && tile->Type() == GrassObj::GrassType::Normal)
            {
                // Whether it is cut is left to the goal test that follows.
                if (goal)
                    NoteFlowerTurn();
                // A turn away, neither the sphere's goal nor the grid's: not counted as either.
                m_target = &tile->GetTransform();
                m_targetGrass = tile;
                return;
            }
            continue; // a flower to the side: no cast to the other side
        }
        if (goal && m_offset == Vec3::Zero())
            NoteFlowerTurn();
        m_offset = DetourFrom(position);
    }
}

} // namespace Pellora
