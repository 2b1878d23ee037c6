#include "platform/anim/AnimComponents.h"

#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"

namespace Platform
{

void RegisterAnimComponents()
{
    ComponentRegistry::Instance().Add<Animator>("Platform.Animator");
}

} // namespace Platform
