/*
 * Makes the application frame's component types known to the engine by name and hands over the
 * start-up hook. The UI components go in first, then the frame's own types, then the hook, which
 * later creates the SystemManager, whose Awake builds the services.
 */
#include "app/AppComponents.h"

#include "app/InitializeSystem.h"
#include "app/RenderManager.h"
#include "app/SafeAreaPadding.h"
#include "app/SystemManager.h"
#include "app/services/FadeManager.h"
#include "app/services/LocalSaveData.h"
#include "app/services/LocalizeTextManager.h"
#include "app/services/OverrideSprite.h"
#include "app/services/SetLocalize.h"
#include "platform/core/data/ComponentRegistry.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiComponents.h"

namespace BaseSystem
{

void RegisterAppComponents()
{
    Platform::UI::RegisterUiComponents();
    Platform::ComponentRegistry& registry = Platform::ComponentRegistry::Instance();
    registry.Add<SystemManager>("BaseSystem.SystemManager");
    registry.Add<RenderManager>("BaseSystem.RenderManager");
    registry.Add<FadeManager>("BaseSystem.FadeManager");
    registry.Add<LocalizeTextManager>("BaseSystem.LocalizeTextManager");
    registry.Add<SetLocalize>("BaseSystem.SetLocalize");
    registry.Add<SafeAreaPadding>("BaseSystem.SafeAreaPadding");
    registry.Add<OverrideSprite>("BaseSystem.OverrideSprite");
    registry.Add<MirvoLib::LocalSaveData>("MirvoLib.LocalSaveData");
    // Only the hook's address is passed here; the services come into being when the hook runs.
    Platform::SceneManager::AddStartupHook(&InitializeSystem::RuntimeInitializeApplication);
}

} // namespace BaseSystem
