#include "platform/services/AesCbc.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace Platform
{

namespace
{
struct CtxFree
{
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

const EVP_CIPHER* CipherFor(size_t keyBytes)
{
    switch (keyBytes)
    {
    case 16:
        return EVP_aes_128_cbc();
    case 24:
        return EVP_aes_192_cbc();
    case 32:
        return EVP_aes_256_cbc();
    default:
        // The length only, never the key itself.
        throw std::runtime_error("AES key must be 16, 24 or 32 bytes, got " + std::to_string(keyBytes));
    }
}

std::vector<uint8_t> Run(bool encrypt, std::span<const uint8_t> input, std::span<const uint8_t> key,
                         std::span<const uint8_t> iv)
{
    const EVP_CIPHER* cipher = CipherFor(key.size());
    if (iv.size() != AesCbc::BLOCK_SIZE)
        throw std::runtime_error("AES-CBC vector must be 16 bytes, got " + std::to_string(iv.size()));
    if (!encrypt && input.size() % AesCbc::BLOCK_SIZE != 0)
        throw std::runtime_error("ciphertext length " + std::to_string(input.size()) +
                                 " is not a multiple of the 16-byte block");
    if (input.size() > static_cast<size_t>(INT32_MAX) - AesCbc::BLOCK_SIZE)
        throw std::runtime_error("AES-CBC input too large");

    CtxPtr ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        throw std::runtime_error("cannot allocate a cipher context");
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        throw std::runtime_error("cannot initialise AES-CBC");
    EVP_CIPHER_CTX_set_padding(ctx.get(), 1); // PKCS#7

    std::vector<uint8_t> out(input.size() + AesCbc::BLOCK_SIZE);
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
        throw std::runtime_error(encrypt ? "AES-CBC encryption failed" : "AES-CBC decryption failed");
    int tail = 0;
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1)
        throw std::runtime_error(encrypt ? "AES-CBC encryption failed"
                                         : "AES-CBC padding is wrong (damaged data or another key)");
    out.resize(static_cast<size_t>(written + tail));
    return out;
}
} // namespace

bool AesCbc::IsValidKeyLength(size_t bytes)
{
    return bytes == 16 || bytes == 24 || bytes == 32;
}

std::vector<uint8_t> AesCbc::Encrypt(std::span<const uint8_t> plain, std::span<const uint8_t> key,
                                     std::span<const uint8_t> iv)
{
    return Run(true, plain, key, iv);
}

std::vector<uint8_t> AesCbc::Decrypt(std::span<const uint8_t> cipher, std::span<const uint8_t> key,
                                     std::span<const uint8_t> iv)
{
    return Run(false, cipher, key, iv);
}

} // namespace Platform
