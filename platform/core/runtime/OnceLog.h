#pragma once
#include "platform/core/engine/EngineSystem.h"
#include "platform/core/runtime/Log.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Platform
{

/// For problems that would otherwise be logged on every frame or every copy:
/// each key is written once per scene load of the running engine.
class OnceLog : public EngineSystem
{
public:
    /// Writes the line `message()` makes, unless `key` was written since the active scene loaded.
    /// `message` is only called when the line is written. Without an engine every line is written.
    static void Write(LogLevel level, std::string_view key, const std::function<std::string()>& message);

private:
    struct KeyHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    /// The scene id each key was last written in.
    std::unordered_map<std::string, int, KeyHash, std::equal_to<>> m_writtenIn;
};

} // namespace Platform
