/*
 * Drives a computer mower. Start copies the player's speed and readies the navigation agent; each
 * FixedUpdate then tends the goal, gives the agent a destination and moves the body to where the
 * agent has got to. Goals arrive through SetTarget and SetTargetGrass, while this code drops them
 * or, in LookAheadForFlowers, swaps in a tile to the side. A target without a target tile is a
 * gem, and a detour point is driven to before the goal.
 */
#include "game/NpcObj.h"

#include "game/GameManager.h"
#include "game/GrassObj.h"
#include "game/PlayerObj.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <cmath>
#include <string>
#include <vector>

using namespace Platform;

namespace Pellora
{

void NpcObj::Describe(TypeBuilder<NpcObj>& t)
{
    t.Base<CharaBase>();
    t.Field("m_id", &NpcObj::m_id);
    t.Field("m_searchRange", &NpcObj::m_searchRange);
    t.Field("m_sphereCollider", &NpcObj::m_sphereCollider);
    t.Field("m_layerMask", &NpcObj::m_layerMask);
}

void NpcObj::Start()
{
    GameManager* game = GameManager::Instance();
    if (PlayerObj* player = game ? game->Player() : nullptr)
        m_speed = player->Speed();
    else
        // The alternative player characters are no mowers; the scene data's speed stands.
        Log::Info("Pellora.NpcObj on '" + Name() + "': no player mower to copy the speed from; keeping " +
                  std::to_string(m_speed));
    CharaBase::Start();
    // Kept apart because FixedUpdate overwrites m_searchRange while searching; the growth must
    // always start from the configured radius.
    m_searchRangeBase = m_searchRange;
    m_agent = GetComponent<NavMeshAgent>();
    if (NavMeshAgent* agent = m_agent.Get())
    {
        // The agent only simulates its path. FixedUpdate moves the body itself, and two writers
        // would compete for the position.
        agent->SetUpdatePosition(false);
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

void NpcObj::SetSearchRadius(float radius)
{
    if (SphereCollider* sphere = m_sphereCollider.Get())
        sphere->SetRadius(radius);
}

void NpcObj::FixedUpdate()
{
    const float step = Time::DeltaTime();
    Rigidbody* body = m_rigidbody.Get();
    NavMeshAgent* agent = m_agent.Get();
    if (!body || !agent)
        return;
    // Clears speed left over from contacts, so that MovePosition below alone decides the motion.
    body->SetVelocity(Vec3::Zero());
    Transform& self = GetTransform();
    const Vec3 position = self.Position();

    GameManager* game = m_gameManager.Get();
    if (!game || !game->IsGamePlay())
    {
        // Outside play the mower's own position is the destination, which holds it in place.
        agent->SetDestination(position);
    }
    else if (!m_target)
    {
        // Searching: the sphere widens by SEARCH_GROWTH_PER_SECOND bases per second, without bound.
        m_searchRange = m_searchRangeBase * m_srRange;
        SetSearchRadius(m_searchRange);
        // Grows after use, so the first step searches at the base radius. From a base of 5, one
        // second raises the factor from 1 to 4 and the radius to 20.
        m_srRange += step * SEARCH_GROWTH_PER_SECOND;
    }
    else
    {
        // The margin above 1 spares the collider a reset after a brief search: one step of 0.02 s
        // gives 1.06 and is left alone, two give 1.12 and shrink it.
        if (m_srRange > SEARCH_SHRINK_THRESHOLD)
        {
            m_srRange = 1.0f;
            m_searchRange = m_searchRangeBase;
            SetSearchRadius(m_searchRangeBase);
        }

        // Comes before the handles are read below, because it may drop or replace the goal.
        LookAheadForFlowers(position);

        GrassObj* grass = m_targetGrass.Get();
        Transform* target = m_target.Get();
        if (grass &&
            (grass->IsBroken() || !target || Vec3::Distance(position, target->Position()) < REACH_DISTANCE))
        {
            // Cut by anyone, or close enough: the blade will have it or somebody else did.
            m_target.Reset();
            // Both handles go together; a tile left without its target would no longer describe
            // one goal. The next step searches unless a new goal has been set by then.
            m_targetGrass.Reset();
            return;
        }

        if (Vec3::Distance(position, m_offset) < REACH_DISTANCE)
            m_offset = Vec3::Zero();

        if (!target)
            agent->SetDestination(m_offset); // a gem goal dropped before a flower: detour, or the origin
        else if (m_offset.x != 0.0f && m_offset.z != 0.0f)
            agent->SetDestination(m_offset);
        else
        {
            m_offset = Vec3::Zero();
            agent->SetDestination(target->Position());
        }
    }

    // The body follows the agent's simulated position; the agent is never set from the body.
    const Vec3 next = agent->NextPosition();
    body->MovePosition(next);
    const Vec3 d = next - position;
    // Uses only the sideways and forward parts, so height changes do not count. Parts of 0.06 and
    // 0.08 in a step of 0.02 s make 0.1 / 0.02 = 5; a zero step gives 0 instead of a division by
    // zero.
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

// Checks the uncut flowers ahead in turn. The first one with a normal tile beside it sets that
// tile as the goal and ends the check; a flower with nothing on either side sets a detour point.
void NpcObj::LookAheadForFlowers(Vec3 position)
{
    Transform& self = GetTransform();
    const Vec3 origin = position + Vec3::Up() * LOOK_HEIGHT;
    const Vec3 right = self.Right();
    const std::vector<RaycastHit> hits = Physics::SphereCastAll(
        origin, LOOK_RADIUS, self.Forward(), LOOK_AHEAD, m_layerMask, QueryTriggerInteraction::Collide);
    for (const RaycastHit& hit : hits)
    {
        GrassObj* ahead = hit.collider ? hit.collider->GetComponent<GrassObj>() : nullptr;
        if (!ahead || ahead->Type() != GrassObj::GrassType::Flower || ahead->IsBroken())
            continue;
        if (m_target && !m_targetGrass)
            m_target.Reset(); // a gem behind a flower is not worth the flower

        RaycastHit side;
        // The right side has priority: the left is cast only when the right hits nothing.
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
                m_target = &tile->GetTransform();
                m_targetGrass = tile;
                return;
            }
            continue; // a flower to the side: no cast to the other side
        }
        // From (2, 0, 4) with right along +x, the detour point is (5, 0, 4).
        m_offset = position + right * DETOUR_DISTANCE;
    }
}

} // namespace Pellora
