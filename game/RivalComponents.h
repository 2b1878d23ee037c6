#pragma once

namespace Pellora
{

/// Registers the computer mowers, the camera, the grass sway, the HUD widgets
/// and the alternative player characters with the component registry.
void RegisterRivalComponents();

} // namespace Pellora
