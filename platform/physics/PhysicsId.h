#pragma once
#include <compare>
#include <cstdint>

namespace Platform
{

/// The id of a collider or a rigid body in a PhysicsWorld: the slot it lives
/// in and the slot's generation. Removing one gives its slot a new generation,
/// so the old id is refused (logged, nothing touched) instead of reaching what
/// moves into the slot next. The default id names nothing. A generation wraps
/// after 65,535 reuses of one slot; 16 bits fit where the world had padding.
template <class Kind> struct PhysicsId
{
    uint32_t index = 0;
    uint16_t generation = 0; ///< 0: never issued

    /// True for the default id, which names nothing (a static collider's body).
    constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const PhysicsId&) const = default;
    /// Slot order first, so ids sort the way the world reports ties.
    constexpr auto operator<=>(const PhysicsId&) const = default;
};

struct ColliderKind;
struct BodyKind;
/// A collider of a PhysicsWorld.
using ColliderId = PhysicsId<ColliderKind>;
/// A rigid body of a PhysicsWorld.
using BodyId = PhysicsId<BodyKind>;

} // namespace Platform
