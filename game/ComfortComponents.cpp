/*
 * Adds the settings panel and its volume slider to the shared component registry, each under a
 * fixed name.
 */
#include "game/ComfortComponents.h"

#include "game/SettingsPanel.h"
#include "game/SettingsVolumeSlider.h"
#include "platform/core/ComponentRegistry.h"

namespace Pellora
{

void RegisterComfortComponents()
{
    auto& r = Platform::ComponentRegistry::Instance();
    r.Add<SettingsPanel>("Pellora.SettingsPanel");
    r.Add<SettingsVolumeSlider>("Pellora.SettingsVolumeSlider");
}

} // namespace Pellora
