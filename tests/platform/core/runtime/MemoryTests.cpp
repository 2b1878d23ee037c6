/*
 * Checks that the count of allocated bytes rises by at least a live 1 MiB block and falls back to
 * within 4096 bytes once it is freed.
 */
#include "platform/core/runtime/Memory.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

TEST(Memory, AllocatedBytesRiseAndFallWithLiveAllocations)
{
    int64_t before = Platform::Memory::AllocatedBytes();
    auto block = std::make_unique<std::vector<char>>(1 << 20);
    int64_t during = Platform::Memory::AllocatedBytes();
    EXPECT_GE(during - before, 1 << 20);
    block.reset();
    int64_t after = Platform::Memory::AllocatedBytes();
    EXPECT_LT(after - before, 4096);
    EXPECT_GT(Platform::Memory::ResidentBytes(), 0);
}
