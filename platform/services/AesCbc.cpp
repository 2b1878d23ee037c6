// AES-CBC through mbedTLS's cipher layer, the same library on desktop and in
// the browser, so both builds read and write the same save files.
#include "platform/services/AesCbc.h"

#include <mbedtls/cipher.h>

#include <stdexcept>
#include <string>

namespace Platform
{

namespace
{
// Ties the mbedTLS context to a scope, so the throws in Run still release it. Copying is deleted
// because two owners would free the same context.
class CipherContext
{
public:
    CipherContext() { mbedtls_cipher_init(&m_ctx); }
    ~CipherContext() { mbedtls_cipher_free(&m_ctx); }
    CipherContext(const CipherContext&) = delete;
    CipherContext& operator=(const CipherContext&) = delete;
    mbedtls_cipher_context_t* Get() { return &m_ctx; }

private:
    mbedtls_cipher_context_t m_ctx;
};

mbedtls_cipher_type_t CipherFor(size_t keyBytes)
{
    switch (keyBytes)
    {
    case 16:
        return MBEDTLS_CIPHER_AES_128_CBC;
    case 24:
        return MBEDTLS_CIPHER_AES_192_CBC;
    case 32:
        return MBEDTLS_CIPHER_AES_256_CBC;
    default:
        // The length only, never the key itself.
        throw std::runtime_error("AES key must be 16, 24 or 32 bytes, got " + std::to_string(keyBytes));
    }
}

// Handles the whole input in one call for both directions. Key, vector and length are checked
// before the cipher is set up, so a bad argument gets a message of its own.
std::vector<uint8_t> Run(bool encrypt, std::span<const uint8_t> input, std::span<const uint8_t> key,
                         std::span<const uint8_t> iv)
{
    const mbedtls_cipher_info_t* info = mbedtls_cipher_info_from_type(CipherFor(key.size()));
    if (iv.size() != AesCbc::BLOCK_SIZE)
        throw std::runtime_error("AES-CBC vector must be 16 bytes, got " + std::to_string(iv.size()));
    // Only ciphertext must fill whole blocks; plain text may have any length, as padding completes
    // it.
    if (!encrypt && input.size() % AesCbc::BLOCK_SIZE != 0)
        throw std::runtime_error("ciphertext length " + std::to_string(input.size()) +
                                 " is not a multiple of the 16-byte block");
    // Leaves space for one more block, so input plus padding still fits in a signed 32-bit size.
    if (input.size() > static_cast<size_t>(INT32_MAX) - AesCbc::BLOCK_SIZE)
        throw std::runtime_error("AES-CBC input too large");

    CipherContext ctx;
    // mbedTLS takes the key length in bits: 32 bytes are passed as 256.
    if (!info || mbedtls_cipher_setup(ctx.Get(), info) != 0 ||
        mbedtls_cipher_setkey(ctx.Get(), key.data(), static_cast<int>(key.size() * 8),
                              encrypt ? MBEDTLS_ENCRYPT : MBEDTLS_DECRYPT) != 0 ||
        mbedtls_cipher_set_padding_mode(ctx.Get(), MBEDTLS_PADDING_PKCS7) != 0)
        throw std::runtime_error("cannot initialise AES-CBC");

    // Room for the whole input plus the padding block the cipher may add.
    std::vector<uint8_t> out(input.size() + AesCbc::BLOCK_SIZE);
    size_t written = 0;
    int rc = mbedtls_cipher_crypt(ctx.Get(), iv.data(), iv.size(), input.data(), input.size(), out.data(),
                                  &written);
    if (rc == MBEDTLS_ERR_CIPHER_INVALID_PADDING || rc == MBEDTLS_ERR_CIPHER_FULL_BLOCK_EXPECTED)
        throw std::runtime_error("AES-CBC padding is wrong (damaged data or another key)");
    if (rc != 0)
        throw std::runtime_error(encrypt ? "AES-CBC encryption failed" : "AES-CBC decryption failed");
    // Cuts the buffer to what was produced: 20 plain bytes reserve 36, but padding brings the
    // ciphertext to 32.
    out.resize(written);
    return out;
}
} // namespace

// Must accept the same lengths as CipherFor; it lets a caller test a key without catching an
// exception.
bool AesCbc::IsValidKeyLength(size_t bytes)
{
    return bytes == 16 || bytes == 24 || bytes == 32;
}

// The result holds the ciphertext alone, so the caller must keep the vector for decryption. Input
// that already fills its blocks grows by a full one: 16 bytes become 32.
std::vector<uint8_t> AesCbc::Encrypt(std::span<const uint8_t> plain, std::span<const uint8_t> key,
                                     std::span<const uint8_t> iv)
{
    return Run(true, plain, key, iv);
}

// Needs the key and vector used for encryption, and returns the text with its padding removed.
std::vector<uint8_t> AesCbc::Decrypt(std::span<const uint8_t> cipher, std::span<const uint8_t> key,
                                     std::span<const uint8_t> iv)
{
    return Run(false, cipher, key, iv);
}

} // namespace Platform
