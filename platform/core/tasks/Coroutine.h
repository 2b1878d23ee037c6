#pragma once
// The coroutine library under its standard names. libc++ before 14 (the
// browser build's) ships it only as <experimental/coroutine>, which clang
// accepts for C++20 coroutines; its names are brought into std here so the
// task code reads the same on both builds.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std
{
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
