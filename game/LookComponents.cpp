#include "game/LookComponents.h"

#include "game/look/GameMeshes.h"

namespace Pellora
{

void RegisterLookComponents()
{
    GameMeshes::Register();
}

} // namespace Pellora
