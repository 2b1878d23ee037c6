#include "scenes/SceneComponents.h"

#include "game/ReviewManager.h"
#include "platform/core/ComponentRegistry.h"

namespace Pellora
{

void RegisterSceneComponents()
{
    Platform::ComponentRegistry& registry = Platform::ComponentRegistry::Instance();
    registry.Add<ReviewManager>("Pellora.ReviewManager");
}

} // namespace Pellora
