#include "game/GameRegistration.h"

namespace Pellora
{

void RegisterAllComponents()
{
    static bool done = false;
    if (done)
        return;
    done = true;
}

} // namespace Pellora
