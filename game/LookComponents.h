#pragma once

namespace Pellora
{

/// Registers the game's looks with the engine: its meshes (and, as they move
/// here, its sprites, clip motions and material shaders). Idempotent; every
/// runner gets them through RegisterAllComponents.
void RegisterLookComponents();

} // namespace Pellora
