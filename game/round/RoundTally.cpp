#include "game/round/RoundTally.h"

#include "game/field/FieldBounds.h"
#include "game/round/MowerNumber.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"

#include <algorithm>

using namespace Platform;

namespace Pellora
{

void RoundTally::Start(float now)
{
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
    for (MowerTally& t : m_mowers)
        if (t.lastCutTime >= 0.0f)
        {
            t.longestIdle = std::max(t.longestIdle, now - t.lastCutTime);
            t.lastCutTime = -1.0f;
        }
    m_gems.lost = std::max(0, m_gems.popped - m_gems.taken);
}

void RoundTally::Cut(int num, bool flower, float now, bool running)
{
    if (num < 0 || num >= MOWERS)
        return;
    MowerTally& t = m_mowers[static_cast<size_t>(num)];
    ++(flower ? t.flowers : t.grass);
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
    static const MowerTally none;
    return num >= 0 && num < MOWERS ? m_mowers[static_cast<size_t>(num)] : none;
}

} // namespace Pellora
