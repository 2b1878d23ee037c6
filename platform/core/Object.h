#pragma once
#include "platform/core/ObjectId.h"

namespace Platform
{

/// Base of everything a handle can point at: scene objects and components.
/// Registers itself in the slot table for its whole life.
class Object
{
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// The id that handles keep.
    ObjectId Id() const { return m_id; }

protected:
    Object();

private:
    ObjectId m_id;
};

} // namespace Platform
