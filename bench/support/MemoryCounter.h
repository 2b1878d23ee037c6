#pragma once
#include <cstddef>

/// The bytes held by the heap, Bullet's allocations included, so that
/// the benchmarks can report bytes per tile.
class MemoryCounter
{
public:
    /// Bytes allocated and not yet freed (as the allocator hands them out).
    static size_t LiveBytes();
    /// Routes Bullet's allocations through the counter; call before creating any Bullet object.
    static void CountBullet();
};
