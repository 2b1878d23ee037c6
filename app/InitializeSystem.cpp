#include "app/InitializeSystem.h"

#include "app/SystemManager.h"
#include "app/services/LocalSaveData.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace BaseSystem
{

void InitializeSystem::RuntimeInitializeApplication()
{
    SystemManager::Create();
    // Without a usable key the player's progress can be neither read nor kept:
    // stop at start-up (the store has logged why) rather than play a game that forgets.
    if (!MirvoLib::LocalSaveData::EncryptKeyError().empty())
    {
        Platform::Log::Error(
            "start-up stopped: the save key is unusable (see the message above); the game quits "
            "without touching the save file");
        Platform::Application::Quit();
    }
}

} // namespace BaseSystem
