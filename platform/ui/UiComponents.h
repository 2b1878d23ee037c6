#pragma once

namespace Platform::UI
{

/// Registers the UI components ("Platform.UI.Canvas", "Platform.UI.Image"...) with the component registry.
void RegisterUiComponents();

} // namespace Platform::UI
