/*
 * Enters component classes in the shared registry, pairing a C++ type with a string name.
 * RivalLevel has no entry because it is a plain struct held in RivalDifficulty's list, not a
 * component.
 */
#include "game/RivalComponents.h"

#include "game/CameraManager.h"
#include "game/GrassController.h"
#include "game/NpcObj.h"
#include "game/NpcSensor.h"
#include "game/Player.h"
#include "game/PlayerFencerObj.h"
#include "game/RivalDifficulty.h"
#include "game/RotatingBladePlObj.h"
#include "game/UIAddScoreText.h"
#include "game/UICharaText.h"
#include "game/UICountDownText.h"
#include "game/UIGem3DIcon.h"
#include "game/UIManager.h"
#include "game/UIPointText.h"
#include "game/UITutorialHand.h"
#include "platform/core/ComponentRegistry.h"

namespace Pellora
{

void RegisterRivalComponents()
{
    auto& registry = Platform::ComponentRegistry::Instance();
    // The names are literals made of "Pellora." and the class name. Renaming a class does not
    // change its string, so anything that refers to the component by name depends on this text
    // staying the same. A new component of this group needs its header included above and a line
    // here.
    registry.Add<NpcObj>("Pellora.NpcObj");
    registry.Add<NpcSensor>("Pellora.NpcSensor");
    registry.Add<RivalDifficulty>("Pellora.RivalDifficulty");
    registry.Add<CameraManager>("Pellora.CameraManager");
    registry.Add<GrassController>("Pellora.GrassController");
    registry.Add<Player>("Pellora.Player");
    registry.Add<UICountDownText>("Pellora.UICountDownText");
    registry.Add<UIPointText>("Pellora.UIPointText");
    registry.Add<UIAddScoreText>("Pellora.UIAddScoreText");
    registry.Add<UITutorialHand>("Pellora.UITutorialHand");
    registry.Add<UIGem3DIcon>("Pellora.UIGem3DIcon");
    registry.Add<UICharaText>("Pellora.UICharaText");
    registry.Add<UIManager>("Pellora.UIManager");
    registry.Add<PlayerFencerObj>("Pellora.PlayerFencerObj");
    registry.Add<RotatingBladePlObj>("Pellora.RotatingBladePlObj");
}

} // namespace Pellora
