#pragma once
// Failure messages show a physics id as {slot, generation}.
#include "platform/physics/PhysicsId.h"

#include <ostream>

namespace Platform
{
template <class Kind> void PrintTo(const PhysicsId<Kind>& id, std::ostream* os)
{
    *os << "{" << id.index << ", " << id.generation << "}";
}
} // namespace Platform
