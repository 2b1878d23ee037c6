#pragma once

namespace Platform
{

/// How Rigidbody::AddForce applies its vector.
enum class ForceMode
{
    Force,          ///< continuous force in newtons, over the next physics step
    Acceleration,   ///< continuous acceleration, whatever the mass
    Impulse,        ///< instant change of momentum: the velocity changes at once by v / mass
    VelocityChange, ///< instant change of velocity, whatever the mass
};

} // namespace Platform
