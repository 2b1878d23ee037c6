#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace MirvoLib
{

/// The save file's encryption: AES-CBC with PKCS#7 padding under the save key (SaveKeySetting), with a
/// fresh initialisation vector of 16 characters drawn for every save, and Base64 for the file. The
/// ciphers themselves are Platform::AesCbc and Platform::Base64; this only fixes how the save file
/// uses them.
class SaveCipher
{
public:
    /// Characters in each initialisation vector.
    static constexpr int IV_LENGTH = 16;
    /// Alphabet of the initialisation vector: digits, lower case, upper case.
    static constexpr std::string_view IV_ALPHABET =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

    /// `count` characters of IV_ALPHABET, each drawn on its own from the system's random source (not the
    /// game's seeded one, so two runs with the same seed never share a vector).
    static std::string DrawVector(int count);
    /// Draws a vector into `iv` and encrypts `src` with it and the save key.
    static void Encrypt(std::span<const uint8_t> src, std::string& iv, std::vector<uint8_t>& dst);
    /// Decrypts; `dst` has the length of `src`, the plaintext first and zeros after it. Throws on bad input.
    static void Decrypt(std::span<const uint8_t> src, std::string_view iv, std::vector<uint8_t>& dst);
    /// UTF-8 `text` → Encrypt → Base64.
    static void EncryptToBase64(std::string_view text, std::string& iv, std::string& base64);
    /// Base64 → Decrypt → text with leading and trailing NULs stripped. Throws on bad input.
    static void DecryptFromBase64(std::string_view base64, std::string_view iv, std::string& text);
};

} // namespace MirvoLib
