#include "platform/physics/PhysicsComponents.h"

#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace Platform
{

void RegisterPhysicsComponents()
{
    auto& r = ComponentRegistry::Instance();
    if (r.Find("Platform.Rigidbody"))
        return;
    r.Add<Rigidbody>("Platform.Rigidbody");
    r.Add<BoxCollider>("Platform.BoxCollider");
    r.Add<SphereCollider>("Platform.SphereCollider");
    r.Add<CapsuleCollider>("Platform.CapsuleCollider");
    r.Add<NavMeshAgent>("Platform.NavMeshAgent");
    r.Add<NavMeshSurface>("Platform.NavMeshSurface");
    r.Add<NavMeshObstacle>("Platform.NavMeshObstacle");
    r.Add<Animator>("Platform.Animator");
}

} // namespace Platform
