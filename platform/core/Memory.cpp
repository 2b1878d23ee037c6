/*
 * Reports the memory use of the process, as counted by the allocator and by the kernel; 0 means
 * the figure is not available.
 */
#include "platform/core/Memory.h"

#include <cstdio>
#include <malloc.h>
#include <unistd.h>

namespace Platform
{

int64_t Memory::AllocatedBytes()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    struct mallinfo2 info = mallinfo2();
    // Large blocks that glibc maps directly are counted only in hblkhd, hence the sum.
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
#else
    return 0;
#endif
}

int64_t Memory::ResidentBytes()
{
    long pages = 0;
    long resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f)
        return 0;
    int read = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    if (read != 2)
        return 0;
    // The kernel counts in pages: 500 pages of 4096 bytes are 2048000 bytes.
    return static_cast<int64_t>(resident) * sysconf(_SC_PAGESIZE);
}

} // namespace Platform
