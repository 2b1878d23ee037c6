/*
 * Turns a collider reported inside the search sphere into at most one call on the linked NpcObj:
 * OfferGem for a gem, OnGrassReported for an unbroken grass tile that is no flower.
 */
#include "game/rivals/NpcSensor.h"

#include "game/field/GrassObj.h"
#include "game/rivals/NpcObj.h"
#include "platform/core/objects/Transform.h"
#include "platform/physics/Collider.h"

using namespace Platform;

namespace Pellora
{

void NpcSensor::Describe(TypeBuilder<NpcSensor>& t)
{
    t.Field("m_npcObj", &NpcSensor::m_npcObj);
}

void NpcSensor::OnTriggerStay(Collider& other)
{
    const GameObject& object = other.GetGameObject();
    const bool isGem = object.CompareTag("Gem");
    if (!isGem && !object.CompareTag("Grass"))
        return;
    NpcObj* npc = m_npcObj.Get();
    if (!npc)
        return;
    // Gems leave before the HasTarget and IsIgnored tests, so one is offered even while the mower
    // already has a goal.
    if (isGem)
    {
        npc->OfferGem(other.GetGameObject());
        return;
    }
    // Most reports land here while the mower heads somewhere: grass costs nothing more.
    if (npc->HasTarget() || npc->IsIgnored(object))
        return;
    GrassObj* grass = object.GetComponent<GrassObj>();
    if (!grass || grass->Type() == GrassObj::GrassType::Flower || grass->IsBroken())
        return;
    npc->OnGrassReported(*grass);
}

} // namespace Pellora
