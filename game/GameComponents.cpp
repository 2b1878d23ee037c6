/*
 * Enters the game's core classes into the engine's component registry under fixed string names.
 * One function does the work in a single pass, then hands over two things that are not components:
 * the sound bank and the field's data check. The pass keeps no state of its own; its effects lie
 * in the registry, the bank and the check list.
 */
#include "game/GameComponents.h"

#include "game/field/BreakObjectManager.h"
#include "game/field/FieldBounds.h"
#include "game/field/FieldDataCheck.h"
#include "game/field/GrassObj.h"
#include "game/gems/GemLook.h"
#include "game/gems/ItemManager.h"
#include "game/gems/ItemObj.h"
#include "game/mowers/CharaBase.h"
#include "game/mowers/PlayerObj.h"
#include "game/pilots/Autopilot.h"
#include "game/pilots/BladeAutopilot.h"
#include "game/pilots/PersonBladePilot.h"
#include "game/pilots/PersonPilot.h"
#include "game/round/GameManager.h"
#include "game/round/RankingManager.h"
#include "game/round/ReviewManager.h"
#include "game/round/RoundDirector.h"
#include "game/round/StageManager.h"
#include "game/sound/GameSoundBank.h"
#include "game/sound/GameSounds.h"
#include "platform/core/data/ComponentRegistry.h"
#include "platform/scene/DataCheckHooks.h"

namespace Pellora
{

void RegisterGameComponents()
{
    auto& r = Platform::ComponentRegistry::Instance();
    // The string is separate from the C++ type, so renaming a class does not change the name it is
    // registered under.
    r.Add<GameManager>("Pellora.GameManager");
    r.Add<BreakObjectManager>("Pellora.BreakObjectManager");
    r.Add<GrassObj>("Pellora.GrassObj");
    r.Add<StageManager>("Pellora.StageManager");
    r.Add<FieldBounds>("Pellora.FieldBounds");
    r.Add<ItemManager>("Pellora.ItemManager");
    r.Add<ItemObj>("Pellora.ItemObj");
    r.Add<GemLook>("Pellora.GemLook");
    r.Add<RankingManager>("Pellora.RankingManager");
    r.Add<ReviewManager>("Pellora.ReviewManager");
    r.Add<PlayerObj>("Pellora.PlayerObj");
    r.Add<Autopilot>("Pellora.Autopilot");
    r.Add<BladeAutopilot>("Pellora.BladeAutopilot");
    r.Add<PersonPilot>("Pellora.PersonPilot");
    r.Add<PersonBladePilot>("Pellora.PersonBladePilot");
    r.Add<RoundDirector>("Pellora.RoundDirector");
    r.Add<GameSounds>("Pellora.GameSounds");
    GameSoundBank::Register();
    // Only the function's address is handed over under the key "field"; the check does not run
    // here.
    Platform::AddDataCheck("field", &FieldDataCheck::Run);
}

} // namespace Pellora
