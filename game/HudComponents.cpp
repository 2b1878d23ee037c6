/*
 * Enters the on-screen widgets and the result sequence into the engine's component registry, each
 * under a fixed string name. A single function fetches the shared registry and makes the additions
 * one after another. It passes types and names only and holds no widget itself.
 */
#include "game/HudComponents.h"

#include "game/hud/LevelCover.h"
#include "game/hud/ProgressHud.h"
#include "game/hud/UIAddScoreText.h"
#include "game/hud/UICharaText.h"
#include "game/hud/UICountDownText.h"
#include "game/hud/UIFirstRoundsHint.h"
#include "game/hud/UIGem3DIcon.h"
#include "game/hud/UIGrassGuide.h"
#include "game/hud/UIKeepLabelsOut.h"
#include "game/hud/UIManager.h"
#include "game/hud/UIMowerName.h"
#include "game/hud/UIOffscreenMarker.h"
#include "game/hud/UIPointText.h"
#include "game/hud/UIReadableSize.h"
#include "game/hud/UITutorialHand.h"
#include "game/hud/UIWinCelebration.h"
#include "game/result/UIResultSequence.h"
#include "platform/core/data/ComponentRegistry.h"

namespace Pellora
{

void RegisterHudComponents()
{
    // Taken by reference so that the additions reach the shared registry; a plain auto would ask
    // for a copy.
    auto& registry = Platform::ComponentRegistry::Instance();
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
    registry.Add<UIGrassGuide>("Pellora.UIGrassGuide");
    registry.Add<UIWinCelebration>("Pellora.UIWinCelebration");
    registry.Add<UIReadableSize>("Pellora.UIReadableSize");
    // This class comes from game/result, unlike its neighbours from game/hud, but it has no
    // registration function of its own in use here.
    registry.Add<UIResultSequence>("Pellora.UIResultSequence");
    registry.Add<UIKeepLabelsOut>("Pellora.UIKeepLabelsOut");
    registry.Add<UIFirstRoundsHint>("Pellora.UIFirstRoundsHint");
}

} // namespace Pellora
