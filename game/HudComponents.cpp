/*
 * Enters the HUD's component classes in the shared component registry, pairing each class with a
 * fixed string name.
 */
#include "game/HudComponents.h"

#include "game/LevelCover.h"
#include "game/ProgressHud.h"
#include "game/UIAddScoreText.h"
#include "game/UICharaText.h"
#include "game/UICountDownText.h"
#include "game/UIGem3DIcon.h"
#include "game/UIManager.h"
#include "game/UIMowerName.h"
#include "game/UIOffscreenMarker.h"
#include "game/UIPointText.h"
#include "game/UIReadableSize.h"
#include "game/UITutorialHand.h"
#include "game/UIWinCelebration.h"
#include "platform/core/ComponentRegistry.h"

namespace Pellora
{

void RegisterHudComponents()
{
    // Held by reference, so the entries go into the shared registry itself.
    auto& registry = Platform::ComponentRegistry::Instance();
    // The name is written out and not derived from the class, so renaming a class leaves its
    // registered name unchanged. A new widget needs its header above and its own Add line here.
    registry.Add<UICountDownText>("Pellora.UICountDownText");
    registry.Add<UIPointText>("Pellora.UIPointText");
    registry.Add<UIAddScoreText>("Pellora.UIAddScoreText");
    registry.Add<UITutorialHand>("Pellora.UITutorialHand");
    registry.Add<UIGem3DIcon>("Pellora.UIGem3DIcon");
    registry.Add<UICharaText>("Pellora.UICharaText");
    registry.Add<UIManager>("Pellora.UIManager");
    registry.Add<ProgressHud>("Pellora.ProgressHud");
    registry.Add<UIMowerName>("Pellora.UIMowerName");
    registry.Add<LevelCover>("Pellora.LevelCover");
    registry.Add<UIOffscreenMarker>("Pellora.UIOffscreenMarker");
    registry.Add<UIWinCelebration>("Pellora.UIWinCelebration");
    registry.Add<UIReadableSize>("Pellora.UIReadableSize");
}

} // namespace Pellora
