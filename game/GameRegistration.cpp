/*
 * Registers the scene components on the first call; repeated calls return at once.
 */
#include "game/GameRegistration.h"

#include "scenes/SceneComponents.h"

namespace Pellora
{

void RegisterAllComponents()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterSceneComponents();
}

} // namespace Pellora
