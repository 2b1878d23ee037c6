// Base64 through mbedTLS, the library of the AES code, on both builds.
#include "platform/services/Base64.h"

#include <mbedtls/base64.h>

#include <stdexcept>

namespace Platform
{

namespace
{
bool IsAlphabet(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}
} // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes)
{
    // mbedTLS writes a terminating NUL after the text: one byte more than the text.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    size_t written = 0;
    if (mbedtls_base64_encode(reinterpret_cast<unsigned char*>(out.data()), out.size(), &written,
                              bytes.data(), bytes.size()) != 0)
        throw std::runtime_error("Base64 text cannot be made");
    out.resize(written);
    return out;
}

std::vector<uint8_t> Base64::Decode(std::string_view text)
{
    // mbedTLS also takes line breaks and spaces; the save format has none, so
    // anything but the bare alphabet and its padding is refused first.
    if (text.size() % 4 != 0)
        throw std::runtime_error("Base64 text length " + std::to_string(text.size()) +
                                 " is not a multiple of 4");
    size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        padding = (text.size() >= 2 && text[text.size() - 2] == '=') ? 2 : 1;
    for (size_t i = 0; i < text.size() - padding; ++i)
        if (!IsAlphabet(text[i]))
            throw std::runtime_error("Base64 text has an invalid character at offset " + std::to_string(i));
    std::vector<uint8_t> out(text.size() / 4 * 3);
    if (text.empty())
        return out;
    size_t written = 0;
    if (mbedtls_base64_decode(out.data(), out.size(), &written,
                              reinterpret_cast<const unsigned char*>(text.data()), text.size()) != 0)
        throw std::runtime_error("Base64 text cannot be decoded");
    out.resize(written);
    return out;
}

} // namespace Platform
