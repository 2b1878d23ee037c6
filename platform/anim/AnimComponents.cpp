/*
 * Registers Animator under its scene-data name; a repeated call finds the entry and adds nothing.
 */
#include "platform/anim/AnimComponents.h"

#include "platform/anim/Animator.h"
#include "platform/core/data/ComponentRegistry.h"

namespace Platform
{

void RegisterAnimComponents()
{
    auto& r = ComponentRegistry::Instance();
    if (r.Find("Platform.Animator"))
        return;
    r.Add<Animator>("Platform.Animator");
}

} // namespace Platform
