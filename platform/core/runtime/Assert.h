#pragma once
// PELLORA_ASSERT(condition, "message") is for bugs: a state the code itself
// must never reach. Bad data and misuse the code survives get a log line and a
// safe return instead. The check is compiled in when PELLORA_ASSERTS is 1 (the
// CMake option of that name: on in the regular and sanitizer builds, so the
// whole suite runs with it; off in Release builds such as the browser's); then
// a false condition prints the file, line, condition and message and aborts.
// Off, the condition is not evaluated, so it must not do anything the program
// relies on.

#ifndef PELLORA_ASSERTS
#define PELLORA_ASSERTS 0
#endif

namespace Platform
{

/// Prints where and why an assertion failed to stderr, then aborts.
[[noreturn]] void AssertionFailed(const char* condition, const char* message, const char* file, int line);

} // namespace Platform

#if PELLORA_ASSERTS
#define PELLORA_ASSERT(condition, message)                                                                   \
    ((condition) ? static_cast<void>(0)                                                                      \
                 : ::Platform::AssertionFailed(#condition, message, __FILE__, __LINE__))
#else
// sizeof keeps the condition compiled (names stay checked) without evaluating it.
#define PELLORA_ASSERT(condition, message) static_cast<void>(sizeof(static_cast<bool>(condition)))
#endif
