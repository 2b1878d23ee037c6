/*
 * Enters the mower-side component classes in the shared component registry, each under a fixed
 * string name.
 */
#include "game/MowerComponents.h"

#include "game/CameraManager.h"
#include "game/GrassController.h"
#include "game/NpcObj.h"
#include "game/NpcSensor.h"
#include "game/Player.h"
#include "game/PlayerFencerObj.h"
#include "game/RivalDifficulty.h"
#include "game/RotatingBladePlObj.h"
#include "platform/core/ComponentRegistry.h"

namespace Pellora
{

void RegisterMowerComponents()
{
    auto& registry = Platform::ComponentRegistry::Instance();
    // Add takes the class as a template argument, so a new component needs its header included
    // above as well as a line here.
    registry.Add<NpcObj>("Pellora.NpcObj");
    registry.Add<NpcSensor>("Pellora.NpcSensor");
    registry.Add<RivalDifficulty>("Pellora.RivalDifficulty");
    registry.Add<CameraManager>("Pellora.CameraManager");
    registry.Add<GrassController>("Pellora.GrassController");
    registry.Add<Player>("Pellora.Player");
    registry.Add<PlayerFencerObj>("Pellora.PlayerFencerObj");
    registry.Add<RotatingBladePlObj>("Pellora.RotatingBladePlObj");
}

} // namespace Pellora
