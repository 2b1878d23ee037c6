#pragma once
#include "platform/math/Vec3.h"

namespace Platform
{

class Collider;
class Rigidbody;
class Transform;

/// One hit of a physics query. The pointers stay valid until the next clean-up
/// point; keep a Handle if the hit must outlive the current callback.
struct RaycastHit
{
    Collider* collider = nullptr;
    Vec3 point;  ///< where the query touched the collider
    Vec3 normal; ///< the collider's surface normal there, facing the query
    float distance = 0.0f;

    /// The hit collider's transform, or nullptr for an empty hit.
    Transform* GetTransform() const;
    /// The body the hit collider belongs to, or nullptr.
    Rigidbody* GetRigidbody() const;
};

} // namespace Platform
