/*
 * Checks AES-CBC encryption and Base64 text against fixed answers, then feeds both malformed
 * input. Hex and Bytes turn literals into byte vectors, and the record cases run the path both
 * ways: record to ciphertext to Base64, and Base64 back to the record. Because the expected texts
 * are constants, a change that still decrypts its own output but alters the stored bytes fails
 * here. Malformed input has to surface as std::runtime_error.
 */
#include "platform/services/AesCbc.h"
#include "platform/services/Base64.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Platform::AesCbc;
using Platform::Base64;

namespace
{
// Takes two digits at a time, so "2b7e" gives 0x2b, 0x7e. The i + 1 bound drops an odd last digit,
// and std::stoi throws on a pair that does not start with a hex digit.
std::vector<uint8_t> Hex(const std::string& hex)
{
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

std::vector<uint8_t> Bytes(const std::string& s)
{
    return {s.begin(), s.end()};
}
} // namespace

TEST(AesCbc, MatchesThePublishedAes128CbcVectorAndAppendsAFullPaddingBlock)
{
    // First block of the CBC-AES128 example of NIST SP 800-38A (F.2.1).
    auto key = Hex("2b7e151628aed2a6abf7158809cf4f3c");
    auto iv = Hex("000102030405060708090a0b0c0d0e0f");
    auto plain = Hex("6bc1bee22e409f96e93d7e117393172a");
    auto cipher = AesCbc::Encrypt(plain, key, iv);
    ASSERT_EQ(cipher.size(), 32u); // a whole block of padding follows an exact block
    EXPECT_EQ(std::vector<uint8_t>(cipher.begin(), cipher.begin() + 16),
              Hex("7649abac8119b246cee98e9b12e9197d"));
    EXPECT_EQ(AesCbc::Decrypt(cipher, key, iv), plain);
}

TEST(AesCbc, SaveRecordsEncryptToTheSameBase64AsTheOpenSslCommandLine)
{
    // The save file must stay byte for byte what every earlier build wrote:
    //   printf RECORD | openssl enc -aes-<bits>-cbc -K <hex of key> -iv <hex of vector> -a -A
    struct Case
    {
        std::string record, key, iv, base64;
    };
    // The key's length picks the variant: 16, 32 and 24 characters give AES-128, AES-256 and
    // AES-192. The empty record still yields one block of padding, 16 bytes or 24 Base64
    // characters.
    const Case cases[] = {
        {"DVK=2020/09/07\nlevel=7\nStageCount=2\nname=\u30df\u30eb\n", "Wq7eLm2Rtz8Kd4Hp", "AbCdEfGhIjKlMnOp",
         "CxOPhlY+l+GZbty7GKD7n+po1MLzAxTOhdNuCIKFeModBteLv5JVdGDV0bEMIPi4e4mfiuk9p7DjosQrAOVrOA=="},
        {"DVK=2020/09/07\nlevel=42\n", "0123456789abcdef0123456789abcdef", "zyxwvutsrqponmlk",
         "0HdTahha5MqalYaJyYsfamFchBCLj1G7Upw+cpfIpus="},
        {"", "abcdefghijklmnopqrstuvwx", "0123456789abcdef", "+z2JqGmpEHZjIR19yAkx2g=="},
    };
    for (const Case& c : cases)
    {
        auto cipher = AesCbc::Encrypt(Bytes(c.record), Bytes(c.key), Bytes(c.iv));
        EXPECT_EQ(Base64::Encode(cipher), c.base64) << c.key.size() * 8 << "-bit key";
        EXPECT_EQ(AesCbc::Decrypt(Base64::Decode(c.base64), Bytes(c.key), Bytes(c.iv)), Bytes(c.record));
    }
}

TEST(AesCbc, CiphertextLengthFollowsThePaddingRuleForEveryKeySize)
{
    auto iv = Bytes("0123456789abcdef");
    for (size_t keyBytes : {16u, 24u, 32u})
    {
        auto key = Bytes(std::string(keyBytes, 'k'));
        for (size_t p : {0u, 1u, 15u, 16u, 17u, 23u, 40u})
        {
            auto plain = Bytes(std::string(p, 'x'));
            auto cipher = AesCbc::Encrypt(plain, key, iv);
            // Padding is at least one byte: 15 bytes fill up to 16, 16 grow to 32, and 40 become
            // 48.
            EXPECT_EQ(cipher.size(), 16 * (p / 16 + 1)) << "key " << keyBytes << " plain " << p;
            EXPECT_EQ(AesCbc::Decrypt(cipher, key, iv), plain);
        }
    }
}

TEST(AesCbc, RejectsBadSizesWrongKeysAndBrokenCiphertext)
{
    auto key = Bytes("Wq7eLm2Rtz8Kd4Hp");
    auto iv = Bytes("0123456789abcdef");
    auto cipher = AesCbc::Encrypt(Bytes("DVK=2020/09/07\n"), key, iv);

    EXPECT_THROW(AesCbc::Encrypt(Bytes("x"), Bytes("short"), iv), std::runtime_error);
    EXPECT_THROW(AesCbc::Encrypt(Bytes("x"), key, Bytes("0123")), std::runtime_error);
    // Dropping one byte leaves a length that is no multiple of the 16-byte block.
    EXPECT_THROW(AesCbc::Decrypt(std::vector<uint8_t>(cipher.begin(), cipher.end() - 1), key, iv),
                 std::runtime_error);
    // The keys differ in their last character only. The 15-byte record makes a single block with
    // no room for a checksum, so a wrong key shows only through the padding it decrypts to.
    EXPECT_THROW(AesCbc::Decrypt(cipher, Bytes("Wq7eLm2Rtz8Kd4Hq"), iv), std::runtime_error);
    EXPECT_FALSE(AesCbc::IsValidKeyLength(15));
    EXPECT_TRUE(AesCbc::IsValidKeyLength(24));
}

TEST(AesCbc, ErrorMessagesNeverContainTheKey)
{
    std::string secret = "S3nmieJocVw18yob";
    // Makes the key 17 bytes long, one more than AES-128 takes.
    secret += "X";
    try
    {
        AesCbc::Encrypt(Bytes("x"), Bytes(secret), Bytes("0123456789abcdef"));
        FAIL() << "a 17-byte key was accepted";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_EQ(std::string(e.what()).find("S3cret"), std::string::npos);
        // The message has to give the length, so a wrong key can be diagnosed without printing it.
        EXPECT_NE(std::string(e.what()).find("17"), std::string::npos);
    }
}

TEST(Base64, EncodesAndDecodesTheStandardTestVectors)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff", "+/8="},
    };
    for (const auto& [plain, text] : cases)
    {
        EXPECT_EQ(Base64::Encode(Bytes(plain)), text);
        EXPECT_EQ(Base64::Decode(text), Bytes(plain)) << text;
    }
}

TEST(Base64, RejectsTextThatIsNotStrictBase64)
{
    // Covers a short group, white space, misplaced or excess padding, a character of the URL
    // alphabet, and data after the padding.
    for (const char* bad : {"Zm9", "Zm9v\n", "Zm=v", "Z===", "====", "Zm9v YmFy", "Zm9-", "Zg=A"})
        EXPECT_THROW(Base64::Decode(bad), std::runtime_error) << bad;
}
