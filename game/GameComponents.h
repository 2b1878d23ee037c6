#pragma once

namespace Pellora
{

/// Registers the game's own components (game flow, field, tiles, gems, stages,
/// ranking, the review prompt, the player's mower, the autopilot and the round director).
void RegisterGameComponents();

} // namespace Pellora
