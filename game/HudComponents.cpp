#include "game/HudComponents.h"

#include "game/ProgressHud.h"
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

void RegisterHudComponents()
{
    auto& registry = Platform::ComponentRegistry::Instance();
    registry.Add<UICountDownText>("Pellora.UICountDownText");
    registry.Add<UIPointText>("Pellora.UIPointText");
    registry.Add<UIAddScoreText>("Pellora.UIAddScoreText");
    registry.Add<UITutorialHand>("Pellora.UITutorialHand");
    registry.Add<UIGem3DIcon>("Pellora.UIGem3DIcon");
    registry.Add<UICharaText>("Pellora.UICharaText");
    registry.Add<UIManager>("Pellora.UIManager");
    registry.Add<ProgressHud>("Pellora.ProgressHud");
}

} // namespace Pellora
