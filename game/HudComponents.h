#pragma once

namespace Pellora
{

/// Registers the HUD widgets (countdown, score labels, "+N" texts, tutorial hand, gem icon, mower
/// names, the live progress bar, the level cover, the off-screen markers, the win celebration) and
/// the HUD's manager.
void RegisterHudComponents();

} // namespace Pellora
