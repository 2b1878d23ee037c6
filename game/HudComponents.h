#pragma once

namespace Pellora
{

/// Registers the HUD's own components beyond the widgets of the round: mower
/// names, the level cover, the off-screen markers and the win celebration.
void RegisterHudComponents();

} // namespace Pellora
