/*
 * Fills the shared component registry with the types of the game round and hooks the field's data
 * check into the platform's checks. Both steps only record something for later use: no component
 * is created here and no check is run.
 */
#include "game/GameComponents.h"

#include "game/Autopilot.h"
#include "game/BladeAutopilot.h"
#include "game/BreakObjectManager.h"
#include "game/CharaBase.h"
#include "game/FieldDataCheck.h"
#include "game/FieldBounds.h"
#include "game/GameManager.h"
#include "game/GameSounds.h"
#include "game/GrassObj.h"
#include "game/ItemManager.h"
#include "game/ItemObj.h"
#include "game/PlayerObj.h"
#include "game/RankingManager.h"
#include "game/ReviewManager.h"
#include "game/RoundDirector.h"
#include "game/StageManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/scene/DataCheckHooks.h"

namespace Pellora
{

void RegisterGameComponents()
{
    auto& r = Platform::ComponentRegistry::Instance();
    // The text name is independent of the C++ name, so renaming a class leaves it as it is until
    // the string is edited too.
    r.Add<GameManager>("Pellora.GameManager");
    r.Add<BreakObjectManager>("Pellora.BreakObjectManager");
    r.Add<GrassObj>("Pellora.GrassObj");
    r.Add<StageManager>("Pellora.StageManager");
    r.Add<FieldBounds>("Pellora.FieldBounds");
    r.Add<ItemManager>("Pellora.ItemManager");
    r.Add<ItemObj>("Pellora.ItemObj");
    r.Add<RankingManager>("Pellora.RankingManager");
    r.Add<ReviewManager>("Pellora.ReviewManager");
    r.Add<PlayerObj>("Pellora.PlayerObj");
    r.Add<Autopilot>("Pellora.Autopilot");
    r.Add<BladeAutopilot>("Pellora.BladeAutopilot");
    r.Add<RoundDirector>("Pellora.RoundDirector");
    r.Add<GameSounds>("Pellora.GameSounds");
    // Hands over the function itself. When called, it loads each readable scene and collects what
    // its BreakObjectManager components report.
    Platform::AddDataCheck("field", &FieldDataCheck::Run);
}

} // namespace Pellora
