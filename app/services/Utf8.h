#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace MirvoLib
{

/// UTF-8 checks and conversions for texts that come from files and players.
class Utf8
{
public:
    /// Byte length of the well-formed sequence starting at `s[i]`, or 0 (overlong forms, surrogates,
    /// truncation).
    static size_t SequenceLength(std::string_view s, size_t i);
    /// The code point of the sequence at `s[i]` whose length SequenceLength returned.
    static uint32_t Decode(std::string_view s, size_t i, size_t length);
    static bool IsValid(std::string_view s);
    /// `s` with every ill-formed byte replaced by U+FFFD, as a text encoder writes it.
    static std::string Sanitize(std::string_view s);
    /// UTF-16 code units of `s`; an ill-formed byte counts as one U+FFFD.
    static std::u16string ToUtf16(std::string_view s);
};

} // namespace MirvoLib
