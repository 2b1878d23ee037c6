#pragma once
#include "platform/core/objects/ObjectId.h"

namespace Platform
{

/// Base of everything a handle can point at: scene objects and components.
/// Registers itself in the slot table for its whole life.
class Object
{
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    /// The id that handles keep.
    ObjectId Id() const { return m_id; }

protected:
    Object();
    /// A copy is a new object with an id of its own (template copies).
    Object(const Object&);

private:
    ObjectId m_id;
};

} // namespace Platform
