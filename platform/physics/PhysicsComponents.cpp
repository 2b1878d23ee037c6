/*
 * Makes the physics components known to the registry by name, so they can be looked up there.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/core/data/ComponentRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace Platform
{

void RegisterPhysicsComponents()
{
    auto& r = ComponentRegistry::Instance();
    // This one name stands for all four: if it is found, none of the others is checked or added.
    if (r.Find("Platform.Rigidbody"))
        return;
    r.Add<Rigidbody>("Platform.Rigidbody");
    r.Add<BoxCollider>("Platform.BoxCollider");
    r.Add<SphereCollider>("Platform.SphereCollider");
    r.Add<CapsuleCollider>("Platform.CapsuleCollider");
}

} // namespace Platform
