#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{

/// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
class Base64
{
public:
    /// The Base64 text of `bytes`: 4 × ⌈n / 3⌉ characters.
    static std::string Encode(std::span<const uint8_t> bytes);
    /// Decodes strictly: length a multiple of 4, only alphabet characters and at
    /// most two "=" at the end. Throws std::runtime_error on anything else.
    static std::vector<uint8_t> Decode(std::string_view text);
};

} // namespace Platform
