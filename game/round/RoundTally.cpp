/*
 * Gathers the figures of one round from calls made as it goes. Start finds the mowers and takes
 * the starting times and positions that the later measurements build on, so it must come before
 * the sampling calls. The arrays share the mower number as their index. Finish closes the open
 * idle stretches and settles the values that are known only at the end.
 */
#include "game/round/RoundTally.h"

#include "game/field/FieldBounds.h"
#include "game/round/MowerNumber.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"

#include <algorithm>
#include <cmath>

using namespace Platform;

namespace Pellora
{

void RoundTally::Start(float now)
{
    // Only an object without a parent is taken, so a tagged child, which would give the position
    // of a part, is passed over.
    for (GameObject* o : GameObject::FindGameObjectsWithTag("Player"))
        if (o->GetTransform().Parent() == nullptr)
        {
            m_bodies[0] = &o->GetTransform();
            break;
        }
    for (GameObject* o : GameObject::FindGameObjectsWithTag("NPC"))
        if (const int num = MowerNumber::Of(o); num > 0)
            m_bodies[static_cast<size_t>(num)] = &o->GetTransform();
    for (MowerTally& t : m_mowers)
        t.lastCutTime = now;
    // Without these starting positions the first step would count the distance from the origin as
    // driven.
    for (size_t i = 0; i < m_bodies.size(); ++i)
        if (const Transform* body = m_bodies[i].Get())
            m_lastPositions[i] = body->Position();
}

void RoundTally::SampleStep(float step)
{
    for (size_t i = 0; i < m_bodies.size(); ++i)
        if (const Transform* body = m_bodies[i].Get())
        {
            const Vec3 at = body->Position();
            const Vec3 moved = at - m_lastPositions[i];
            // Height is left out, so bouncing or falling adds nothing to the speed.
            m_windowDistance[i] += std::sqrt(moved.x * moved.x + moved.z * moved.z);
            m_lastPositions[i] = at;
        }
    // Steps of 0.02 s fill a window of 0.5 s after 25 steps. The small tolerance below keeps a
    // rounding error in the sum from adding a 26th.
    m_windowTime += step;
    // Whole windows of physics steps: a frame's share of a step would read a steady mower as faster.
    if (m_windowTime < SPEED_WINDOW - 1e-4f)
        return;
    for (size_t i = 0; i < m_mowers.size(); ++i)
    {
        // Divides by the time actually summed, which may exceed SPEED_WINDOW: 3 units in 0.5 s
        // give a speed of 6.
        m_mowers[i].topSpeed = std::max(m_mowers[i].topSpeed, m_windowDistance[i] / m_windowTime);
        m_windowDistance[i] = 0.0f;
    }
    m_windowTime = 0.0f;
}

void RoundTally::NoteStanding(int32_t count, int32_t maxCount, float now)
{
    // Only the first crossing is noted. With 200 tiles at the start, the last tenth begins when 20
    // are left.
    if (m_lastTenthFrom < 0.0f && maxCount > 0 &&
        static_cast<float>(count) <= LAST_TENTH * static_cast<float>(maxCount))
        m_lastTenthFrom = now;
}

void RoundTally::Sample(float dt)
{
    const FieldBounds* bounds = FieldBounds::Current();
    if (!bounds)
        return;
    for (size_t i = 0; i < m_mowers.size(); ++i)
        if (const Transform* body = m_bodies[i].Get(); body && !bounds->Contains(body->Position()))
            m_mowers[i].outsideSeconds += dt;
}

void RoundTally::Finish(float now)
{
    // The stretch from the last cut to the finish counts too: a last cut at 50 s and a finish at
    // 60 s make 10 s. The -1 then marks the stretch as closed, so a later Cut no longer changes
    // it.
    for (MowerTally& t : m_mowers)
        if (t.lastCutTime >= 0.0f)
        {
            t.longestIdle = std::max(t.longestIdle, now - t.lastCutTime);
            t.lastCutTime = -1.0f;
        }
    m_gems.lost = std::max(0, m_gems.popped - m_gems.taken);
    m_lastTenthSeconds = m_lastTenthFrom >= 0.0f ? now - m_lastTenthFrom : 0.0f;
}

void RoundTally::Cut(int num, bool flower, float now, bool running)
{
    if (num < 0 || num >= MOWERS)
        return;
    MowerTally& t = m_mowers[static_cast<size_t>(num)];
    ++(flower ? t.flowers : t.grass);
    // A cut outside the running game still counts as a tile, but leaves the idle stretch
    // untouched.
    if (running && t.lastCutTime >= 0.0f)
    {
        t.longestIdle = std::max(t.longestIdle, now - t.lastCutTime);
        t.lastCutTime = now;
    }
}

void RoundTally::GemTaken(int num)
{
    if (num < 0 || num >= MOWERS)
        return;
    ++m_mowers[static_cast<size_t>(num)].gems;
    ++m_gems.taken;
}

const MowerTally& RoundTally::Mower(int num) const
{
    // A static object, so that the returned reference stays valid for an unknown number.
    static const MowerTally none;
    return num >= 0 && num < MOWERS ? m_mowers[static_cast<size_t>(num)] : none;
}

} // namespace Pellora
