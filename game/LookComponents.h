#pragma once

namespace Pellora
{

/// Registers the game's looks with the engine: its meshes, its material kinds
/// with their shader code (before any renderer starts) and the mowers' clip
/// motion. Idempotent; every runner gets them through RegisterAllComponents.
void RegisterLookComponents();

} // namespace Pellora
