/*
 * Adds InputManager to the shared component registry under the key "BaseSystem.InputManager"; no
 * manager is created here.
 */
#include "app/input/InputComponents.h"

#include "app/input/InputManager.h"
#include "platform/core/data/ComponentRegistry.h"

namespace BaseSystem
{

void RegisterInputComponents()
{
    Platform::ComponentRegistry& registry = Platform::ComponentRegistry::Instance();
    registry.Add<InputManager>("BaseSystem.InputManager");
}

} // namespace BaseSystem
