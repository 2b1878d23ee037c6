/*
 * Enters the rivals, the camera parts, the sway classes and the alternative characters into the
 * shared component registry, in one function and under fixed string names.
 */
#include "game/MowerComponents.h"

#include "game/camera/CameraManager.h"
#include "game/camera/PropFader.h"
#include "game/mowers/PlayerFencerObj.h"
#include "game/mowers/RotatingBladePlObj.h"
#include "game/rivals/NpcObj.h"
#include "game/rivals/NpcSensor.h"
#include "game/rivals/RivalDifficulty.h"
#include "game/sway/GrassController.h"
#include "game/sway/Player.h"
#include "platform/core/data/ComponentRegistry.h"

namespace Pellora
{

void RegisterMowerComponents()
{
    auto& registry = Platform::ComponentRegistry::Instance();
    registry.Add<NpcObj>("Pellora.NpcObj");
    registry.Add<NpcSensor>("Pellora.NpcSensor");
    registry.Add<RivalDifficulty>("Pellora.RivalDifficulty");
    registry.Add<CameraManager>("Pellora.CameraManager");
    registry.Add<PropFader>("Pellora.PropFader");
    registry.Add<GrassController>("Pellora.GrassController");
    // The class from game/sway, not PlayerObj, which RegisterGameComponents adds under its own
    // name; keep the two apart when editing.
    registry.Add<Player>("Pellora.Player");
    registry.Add<PlayerFencerObj>("Pellora.PlayerFencerObj");
    registry.Add<RotatingBladePlObj>("Pellora.RotatingBladePlObj");
}

} // namespace Pellora
