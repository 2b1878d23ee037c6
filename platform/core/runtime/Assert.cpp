#include "platform/core/runtime/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace Platform
{

void AssertionFailed(const char* condition, const char* message, const char* file, int line)
{
    // Straight to stderr: the log may be captured, or be what broke.
    std::fprintf(stderr, "pellora: assertion failed at %s:%d: %s (%s)\n", file, line, condition, message);
    std::fflush(stderr);
    std::abort();
}

} // namespace Platform
