#pragma once
#include "platform/core/runtime/Log.h"

#include <sstream>
#include <string>
#include <string_view>

namespace BaseSystem
{

/// The debug log (GameDebug): call its functions as GameDebug::Log(x); in
/// builds without GAME_DEBUG the whole call, arguments included, is never
/// evaluated.
class GameDebugLogger
{
public:
    template <class T> static void Log(const T& o) { Platform::Log::Info(Text(o)); }
    template <class T> static void LogWarning(const T& o) { Platform::Log::Warning(Text(o)); }
    template <class T> static void LogError(const T& o) { Platform::Log::Error(Text(o)); }
    /// "{file}\nMethod:{method}|Line:{line}|Message:{message}"; the caller's place by default.
    /// (The builtins rather than std::source_location: clang 14 with libstdc++ 12 lacks the latter.)
    static void DetailsLog(std::string_view message = "", std::string_view filePath = __builtin_FILE(),
                           std::string_view methodName = __builtin_FUNCTION(), int line = __builtin_LINE());

private:
    template <class T> static std::string Text(const T& o)
    {
        std::ostringstream ss;
        ss << o;
        return ss.str();
    }
};

} // namespace BaseSystem

// The discarded else-branch still type-checks the call but never runs it.
#ifdef GAME_DEBUG
#define GameDebug ::BaseSystem::GameDebugLogger
#else
#define GameDebug                                                                                            \
    if (true)                                                                                                \
    {                                                                                                        \
    }                                                                                                        \
    else                                                                                                     \
        ::BaseSystem::GameDebugLogger
#endif
