#pragma once
#include "platform/core/data/ComponentRegistry.h"

namespace Platform
{
class Rigidbody;
}

namespace Pellora
{

/// A bare physics pawn pushed by the virtual axes "Horizontal" and "Vertical":
/// a stand-alone test object for the grass sway. Not the player's mower.
class Player : public Platform::Component
{
public:
    /// First frame: the rigid body on this object.
    void Start() override;
    /// Every physics step: a continuous force of (Horizontal, 0, Vertical) x speed.
    void FixedUpdate() override;

    /// Force per unit of axis input.
    float speed = 0.0f;

    static void Describe(Platform::TypeBuilder<Player>& t);

private:
    Platform::Handle<Platform::Rigidbody> rb;
};

} // namespace Pellora
