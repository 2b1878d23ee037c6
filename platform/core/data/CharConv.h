#pragma once
#include <charconv>
#include <system_error>
#include <type_traits>

namespace Platform
{

/// std::from_chars for every arithmetic type on every build. Integers go to the
/// standard library; so do floats where it has them. libc++ before 17 (the
/// browser build's) lacks floating-point from_chars: there the text is parsed
/// with strtod/strtof under the same rules (no leading space or "+", no hex, a
/// value beyond the type's range is out of range and leaves `value` alone).
class CharConv
{
public:
    /// Parses an integer (base 10).
    template <class T>
    requires std::is_integral_v<T>
    static std::from_chars_result FromChars(const char* first, const char* last, T& value)
    {
        return std::from_chars(first, last, value);
    }
    /// Parses a float in the given format.
    static std::from_chars_result FromChars(const char* first, const char* last, float& value,
                                            std::chars_format format = std::chars_format::general);
    /// Parses a double in the given format.
    static std::from_chars_result FromChars(const char* first, const char* last, double& value,
                                            std::chars_format format = std::chars_format::general);
};

} // namespace Platform
