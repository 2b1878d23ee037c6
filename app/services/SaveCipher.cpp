/*
 * Turns save text into Base64 ciphertext and back. Encrypting hands back the vector it drew, and
 * the caller has to keep it, because decrypting needs that same vector along with the same key
 * from SaveKeySetting. The Base64 pair only wraps the byte pair.
 */
#include "app/services/SaveCipher.h"

#include "app/services/SaveKeySetting.h"
#include "platform/services/AesCbc.h"
#include "platform/services/Base64.h"

#include <random>

namespace MirvoLib
{

namespace
{
std::span<const uint8_t> AsBytes(std::string_view s)
{
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// NULs between other characters stay: "\0a\0b\0" becomes "a\0b", and a text of nothing but NULs
// becomes empty.
std::string StripNuls(std::string text)
{
    size_t first = text.find_first_not_of('\0');
    if (first == std::string::npos)
        return {};
    size_t last = text.find_last_not_of('\0');
    return text.substr(first, last - first + 1);
}
} // namespace

std::string SaveCipher::DrawVector(int count)
{
    // The system's source, never the game's seeded one: with --seed the saves would repeat their vectors.
    static std::random_device source;
    // Both bounds are inclusive, hence the -1: 62 characters give indexes 0 to 61.
    std::uniform_int_distribution<size_t> pick(0, IV_ALPHABET.size() - 1);
    std::string out;
    // A negative count cast to size_t would ask for a huge reserve.
    out.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i)
        out += IV_ALPHABET[pick(source)];
    return out;
}

void SaveCipher::Encrypt(std::span<const uint8_t> src, std::string& iv, std::vector<uint8_t>& dst)
{
    iv = DrawVector(IV_LENGTH);
    dst = Platform::AesCbc::Encrypt(src, AsBytes(SaveKeySetting::Key()), AsBytes(iv));
}

void SaveCipher::Decrypt(std::span<const uint8_t> src, std::string_view iv, std::vector<uint8_t>& dst)
{
    dst = Platform::AesCbc::Decrypt(src, AsBytes(SaveKeySetting::Key()), AsBytes(iv));
    // Text of 5 bytes fills one 16-byte cipher block, so 11 zeros follow it here.
    dst.resize(src.size(), 0);
}

void SaveCipher::EncryptToBase64(std::string_view text, std::string& iv, std::string& base64)
{
    std::vector<uint8_t> cipher;
    Encrypt(AsBytes(text), iv, cipher);
    base64 = Platform::Base64::Encode(cipher);
}

void SaveCipher::DecryptFromBase64(std::string_view base64, std::string_view iv, std::string& text)
{
    std::vector<uint8_t> cipher = Platform::Base64::Decode(base64);
    std::vector<uint8_t> plain;
    Decrypt(cipher, iv, plain);
    text = StripNuls(std::string(plain.begin(), plain.end()));
}

} // namespace MirvoLib
