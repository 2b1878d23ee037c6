#include "app/input/InputComponents.h"

#include "app/SafeAreaPadding.h"
#include "app/input/InputManager.h"
#include "app/services/OverrideSprite.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/SpriteRenderer.h"

namespace BaseSystem
{

void RegisterInputComponents()
{
    Platform::ComponentRegistry& registry = Platform::ComponentRegistry::Instance();
    registry.Add<InputManager>("BaseSystem.InputManager");
    registry.Add<SafeAreaPadding>("BaseSystem.SafeAreaPadding");
    registry.Add<OverrideSprite>("BaseSystem.OverrideSprite");
    registry.Add<Platform::UI::SpriteRenderer>("Platform.SpriteRenderer");
}

} // namespace BaseSystem
