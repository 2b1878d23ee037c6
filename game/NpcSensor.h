#pragma once
#include "game/NpcObj.h"
#include "platform/core/ComponentRegistry.h"

namespace Pellora
{

/// Sits on a computer mower's search sphere (a trigger) and hands it goals:
/// the first uncut grass tile reported while the mower has none, and gems,
/// which win over the current goal with a chance of 40 % per physics step.
class NpcSensor : public Platform::Component
{
public:
    /// Chance per physics step that a gem in reach replaces the current goal.
    static constexpr float GEM_SWITCH_CHANCE = 0.4f;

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
