#pragma once

// Pellora: the game itself, game/ and scenes/ (the round, the field, the gems,
// the mowers, the HUD, the developer scenes). The application frame below it
// is BaseSystem (app/AppComponents.h), the engine layer Platform.
namespace Pellora
{

/// Registers the game's own components (game flow, field, tiles, gems, stages,
/// ranking, the review prompt, the player's mower, the autopilot, the round director and the round's
/// sounds), and adds the round's sounds to the mixer's bank.
void RegisterGameComponents();

} // namespace Pellora
