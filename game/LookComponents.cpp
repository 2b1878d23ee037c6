/*
 * Has the game's meshes, materials and mower motion register themselves, one after the other.
 */
#include "game/LookComponents.h"

#include "game/look/GameMaterials.h"
#include "game/look/GameMeshes.h"
#include "game/look/MowerBob.h"

namespace Pellora
{

void RegisterLookComponents()
{
    GameMeshes::Register();
    GameMaterials::Register();
    MowerBob::Register();
}

} // namespace Pellora
