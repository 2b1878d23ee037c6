#include "bench/support/MemoryCounter.h"

#include "platform/core/runtime/Memory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <new>

namespace
{
// Bullet allocates with malloc unless told otherwise; through operator new its
// bytes join the engine's own count.
void* BulletAlloc(size_t size)
{
    return ::operator new(size);
}
void BulletFree(void* p)
{
    ::operator delete(p);
}
} // namespace

size_t MemoryCounter::LiveBytes()
{
    return static_cast<size_t>(Platform::Memory::AllocatedBytes());
}

void MemoryCounter::CountBullet()
{
    btAlignedAllocSetCustom(BulletAlloc, BulletFree);
}
