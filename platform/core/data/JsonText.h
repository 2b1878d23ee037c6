#pragma once
// Platform-internal: every JSON file and record of the game is parsed here.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Platform
{

/// Parses JSON text with a nesting limit and messages that say where and what.
class JsonText
{
public:
    /// Deepest nesting of arrays and objects accepted. The loader builds objects and
    /// messages describe values by recursion; data far deeper than any real scene
    /// (the shipped ones nest 16 levels) would run the stack out.
    static constexpr int MAX_DEPTH = 128;

    /// Parses `text` into `out`. On failure returns false, leaves `out` null and sets
    /// `error` to "not valid JSON at line L, column C: what is wrong" (or "nested
    /// deeper than ... at line L, column C").
    static bool Parse(std::string_view text, nlohmann::json& out, std::string& error);
    /// "line L, column C" of byte `offset` of `text`, both from 1, columns in characters.
    static std::string Position(std::string_view text, size_t offset);
};

} // namespace Platform
