#include "game/HudComponents.h"

#include "game/LevelCover.h"
#include "game/UIMowerName.h"
#include "game/UIOffscreenMarker.h"
#include "game/UIReadableSize.h"
#include "game/UIWinCelebration.h"
#include "platform/core/ComponentRegistry.h"

namespace Pellora
{

void RegisterHudComponents()
{
    auto& r = Platform::ComponentRegistry::Instance();
    r.Add<UIMowerName>("Pellora.UIMowerName");
    r.Add<LevelCover>("Pellora.LevelCover");
    r.Add<UIOffscreenMarker>("Pellora.UIOffscreenMarker");
    r.Add<UIWinCelebration>("Pellora.UIWinCelebration");
    r.Add<UIReadableSize>("Pellora.UIReadableSize");
}

} // namespace Pellora
