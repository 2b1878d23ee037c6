#pragma once

namespace Pellora
{

/// Registers the game's looks with the engine: its meshes and the mowers'
/// clip motion (and, as they move here, its material shaders). Idempotent;
/// every runner gets them through RegisterAllComponents.
void RegisterLookComponents();

} // namespace Pellora
