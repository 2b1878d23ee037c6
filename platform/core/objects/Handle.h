#pragma once
#include "platform/core/objects/Object.h"

#include "platform/core/runtime/Assert.h"
#include <cstddef>
#include <type_traits>

namespace Platform
{

/// A weak reference to a scene object or component: reads as absent once the
/// target has been destroyed (at the clean-up point after Destroy). Keep every
/// pointer that outlives the current call as a Handle, and test it after waits.
template <class T> class Handle
{
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : m_id(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
    Handle(T& target) : m_id(static_cast<const Object&>(target).Id()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(other.Get()) {}

    /// The target, or nullptr when it is gone. Costs one table lookup.
    T* Get() const { return static_cast<T*>(ObjectTable::Find(m_id)); }
    T* operator->() const
    {
        T* target = Get();
        PELLORA_ASSERT(target, "Handle used after its target was destroyed; test it first");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// True when the handle was never set (as opposed to set and since destroyed).
    bool IsUnset() const { return m_id.index == 0; }
    void Reset() { m_id = {}; }
    ObjectId Id() const { return m_id; }

    bool operator==(const Handle& other) const { return m_id == other.m_id; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    ObjectId m_id;
};

} // namespace Platform
