#pragma once
#include "game/rivals/NpcObj.h"
#include "platform/core/data/ComponentRegistry.h"

namespace Pellora
{

/// A computer mower's eyes: sits on its search sphere (a trigger) and hands it
/// goals: the first uncut grass tile reported while the mower has none, and
/// gems, which win over the current goal with the mower's gem chance per
/// physics step (40 % by default). Goals the mower has just given up on are
/// passed over.
class NpcSensor : public Platform::Component
{
public:
    /// Once per physics step for every collider inside the search sphere. Runs for
    /// every tile in a sphere that may grow large: tag tests first, lookups last.
    void OnTriggerStay(Platform::Collider& other) override;

    NpcObj* Npc() const { return m_npcObj.Get(); }
    void SetNpc(NpcObj* npc) { m_npcObj = npc; }

    static void Describe(Platform::TypeBuilder<NpcSensor>& t);

private:
    Platform::Handle<NpcObj> m_npcObj;
};

} // namespace Pellora
