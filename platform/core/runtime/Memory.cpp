/*
 * Replaces the global new and delete operators so that a single counter follows the bytes in use.
 * The operators are thin wrappers: allocation goes through Allocate or AllocateAligned, which add
 * a block's size, and each delete goes through Release, which subtracts it. Memory taken straight
 * from malloc is not counted. ResidentBytes is independent of the counter and asks the kernel.
 */
#include "platform/core/runtime/Memory.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <unistd.h>

// Every C++ allocation of the process goes through these replacements, so the
// live byte count is one relaxed atomic read. (Asking the allocator itself walks
// its bins: about a millisecond per call with 40,000 tiles alive.)
namespace
{
// Constant-initialised, so it is ready before any static constructor allocates.
std::atomic<int64_t> g_allocatedBytes{0};

void* Allocate(std::size_t size)
{
    // malloc(0) may return null, which would look like a failure, so an empty request asks for one
    // byte.
    void* p = std::malloc(size ? size : 1);
    // Counts the usable size, not the requested one: Release has only the pointer and must
    // subtract the same figure.
    if (p)
        g_allocatedBytes.fetch_add(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
    return p;
}

void* AllocateAligned(std::size_t size, std::align_val_t align)
{
    std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc wants a multiple of the alignment, so the size is rounded up: 100 bytes at
    // alignment 64 give 163 / 64 * 64 = 128.
    std::size_t rounded = ((size ? size : 1) + a - 1) / a * a;
    void* p = std::aligned_alloc(a, rounded);
    if (p)
        g_allocatedBytes.fetch_add(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
    return p;
}

void Release(void* p) noexcept
{
    if (!p)
        return;
    // The size must be read before free, while the block is still valid.
    g_allocatedBytes.fetch_sub(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}
} // namespace

void* operator new(std::size_t size)
{
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align)
{
    if (void* p = AllocateAligned(size, align))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align)
{
    if (void* p = AllocateAligned(size, align))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    Release(p);
}
void operator delete[](void* p) noexcept
{
    Release(p);
}
// The size passed in is ignored, since Release asks the allocator.
void operator delete(void* p, std::size_t) noexcept
{
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    Release(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    Release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    Release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    Release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    Release(p);
}

namespace Platform
{

int64_t Memory::AllocatedBytes()
{
    return g_allocatedBytes.load(std::memory_order_relaxed);
}

int64_t Memory::ResidentBytes()
{
    long pages = 0;
    long resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f)
        return 0;
    // Both figures are in pages and the second is the resident set: 2,000 pages of 4,096 bytes
    // make 8,192,000. A result of 0 means the file could not be read.
    int read = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    if (read != 2)
        return 0;
    return static_cast<int64_t>(resident) * sysconf(_SC_PAGESIZE);
}

} // namespace Platform
