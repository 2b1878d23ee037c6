#pragma once

namespace Pellora
{

/// The game's meshes, made in code: the field's "Grass", "GrassCut" and
/// "Flower" tiles, the mower ("MowerBody" facing +z, about 1.3 long; "Wheel",
/// radius 0.5, turning about x; "SteeringWheel", radius 0.15, turning about y;
/// "Driver", origin on the seat, no forearms; "Hand"), the "Gem", and the
/// scenery ("Fence", "Tree", "Rock", "Bush"). Parts painted white take the
/// renderer's colour; the rest keep their own.
class GameMeshes
{
public:
    /// Adds them to the engine's MeshLibrary (once; later calls change nothing).
    static void Register();
};

} // namespace Pellora
