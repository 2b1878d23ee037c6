/*
 * Enters the settings panel and volume slider in the shared component registry, each under a fixed
 * type name.
 */
#include "game/ComfortComponents.h"

#include "game/comfort/SettingsPanel.h"
#include "game/comfort/SettingsVolumeSlider.h"
#include "platform/core/data/ComponentRegistry.h"

namespace Pellora
{

void RegisterComfortComponents()
{
    auto& r = Platform::ComponentRegistry::Instance();
    r.Add<SettingsPanel>("Pellora.SettingsPanel");
    r.Add<SettingsVolumeSlider>("Pellora.SettingsVolumeSlider");
}

} // namespace Pellora
