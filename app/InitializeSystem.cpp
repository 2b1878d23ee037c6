#include "app/InitializeSystem.h"

#include "app/SystemManager.h"
#include "app/services/LocalSaveData.h"
#include "app/services/SaveKeySetting.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/Log.h"

namespace BaseSystem
{

void InitializeSystem::RuntimeInitializeApplication()
{
    SystemManager::Create();
    // Without a usable key or save file the player's progress can be neither read nor kept:
    // stop at start-up (the store has logged why) rather than play a game that forgets.
    const MirvoLib::LocalSaveData* store = MirvoLib::LocalSaveData::instance();
    if (!MirvoLib::SaveKeySetting::Problem().empty() || (store && !store->Unusable().empty()))
    {
        Platform::Log::Error("start-up stopped: progress could be neither read nor saved (see the message "
                             "above); the game quits without touching the save file");
        Platform::Application::QuitWithError();
    }
}

} // namespace BaseSystem
