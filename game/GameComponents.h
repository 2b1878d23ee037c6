#pragma once

namespace Pellora
{

/// Registers the game's own components (game flow, field, tiles, gems, stages,
/// ranking, the review prompt, the player's mower, the autopilot, the round director and the round's
/// sounds), and adds the round's sounds to the mixer's bank.
void RegisterGameComponents();

} // namespace Pellora
