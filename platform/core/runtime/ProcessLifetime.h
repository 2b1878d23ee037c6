#pragma once
#include <new>
#include <utility>

namespace Platform
{

/// A process-wide object that is never destroyed at exit. Objects destroyed at
/// exit run in the reverse order of their creation, which nobody controls: a
/// renderer held in one static may outlive the font or texture registry in
/// another. What lives in a ProcessLifetime is still there for every such
/// destructor; the memory goes back with the process.
template <class T> class ProcessLifetime
{
public:
    /// Makes the object in place from `args`.
    template <class... Args> explicit ProcessLifetime(Args&&... args)
    {
        new (m_storage) T(std::forward<Args>(args)...);
    }
    ProcessLifetime(const ProcessLifetime&) = delete;
    ProcessLifetime& operator=(const ProcessLifetime&) = delete;

    /// The object.
    T& Get() { return *std::launder(reinterpret_cast<T*>(m_storage)); }
    /// Its members.
    T* operator->() { return &Get(); }

private:
    alignas(T) unsigned char m_storage[sizeof(T)];
};

} // namespace Platform
