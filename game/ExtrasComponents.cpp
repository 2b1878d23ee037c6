/*
 * Adds four component types to the shared component registry, pairing each C++ type with the fixed
 * text name it is registered under.
 */
#include "game/ExtrasComponents.h"

#include "game/GameSounds.h"
#include "game/ProgressHud.h"
#include "game/SettingsPanel.h"
#include "game/SettingsVolumeSlider.h"
#include "platform/core/ComponentRegistry.h"

namespace Pellora
{

void RegisterExtrasComponents()
{
    auto& r = Platform::ComponentRegistry::Instance();
    r.Add<ProgressHud>("Pellora.ProgressHud");
    r.Add<GameSounds>("Pellora.GameSounds");
    r.Add<SettingsPanel>("Pellora.SettingsPanel");
    r.Add<SettingsVolumeSlider>("Pellora.SettingsVolumeSlider");
}

} // namespace Pellora
