#pragma once
#include <cstdint>

namespace Platform
{

/// Allocator statistics that stand for the "script heap" size.
class Memory
{
public:
    /// Bytes currently allocated through operator new, counted as they come and go (cheap to read).
    static int64_t AllocatedBytes();
    /// The process's resident set size in bytes (soak figures).
    static int64_t ResidentBytes();
};

} // namespace Platform
