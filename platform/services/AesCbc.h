#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace Platform
{

/// AES in CBC mode with PKCS#7 padding. The key length picks the variant
/// (16, 24 or 32 bytes: AES-128, -192, -256); the vector is 16 bytes.
/// Every failure (bad sizes, a ciphertext that is not whole blocks, wrong
/// padding) throws std::runtime_error; nothing is logged, so no key leaks.
class AesCbc
{
public:
    static constexpr size_t BLOCK_SIZE = 16;

    /// True for the key lengths AES accepts.
    static bool IsValidKeyLength(size_t bytes);
    /// Encrypts `plain`; the result is 16 × (⌊P / 16⌋ + 1) bytes.
    static std::vector<uint8_t> Encrypt(std::span<const uint8_t> plain, std::span<const uint8_t> key,
                                        std::span<const uint8_t> iv);
    /// Decrypts and strips the padding; throws on a wrong key, vector or padding.
    static std::vector<uint8_t> Decrypt(std::span<const uint8_t> cipher, std::span<const uint8_t> key,
                                        std::span<const uint8_t> iv);
};

} // namespace Platform
