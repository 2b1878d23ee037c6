#pragma once

namespace Pellora
{

/// Registers the comfort settings on the HUD: the settings panel and its volume slider.
void RegisterComfortComponents();

} // namespace Pellora
