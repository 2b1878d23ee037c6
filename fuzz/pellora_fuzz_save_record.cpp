// Arbitrary bytes as the decrypted record text of a well-formed save file
// (default key). Must hold, besides what the save-file target checks: a text
// that is UTF-8 loads, and every entry loaded is one "key=value" line of it.
#include "app/services/SaveKeySetting.h"
#include "app/services/Utf8.h"
#include "fuzz/SaveFuzzSupport.h"
#include "platform/services/AesCbc.h"
#include "platform/services/Base64.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
std::string LengthBytes(size_t n)
{
    std::string out;
    for (int b = 0; b < 4; ++b)
        out += static_cast<char>((n >> (8 * b)) & 0xFF);
    return out;
}

std::string SaveFileHolding(std::string_view records)
{
    auto bytes = [](std::string_view s)
    { return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(s.data()), s.size()); };
    const std::string iv = "0123456789abcdef";
    std::string base64 = Platform::Base64::Encode(
        Platform::AesCbc::Encrypt(bytes(records), bytes(MirvoLib::SaveKeySetting::DEFAULT_KEY), bytes(iv)));
    return LengthBytes(iv.size()) + iv + LengthBytes(base64.size()) + base64;
}

bool HasLine(std::string_view text, const std::string& line)
{
    for (size_t at = text.find(line); at != std::string_view::npos; at = text.find(line, at + 1))
    {
        bool startsLine = at == 0 || text[at - 1] == '\n';
        size_t end = at + line.size();
        if (startsLine && (end == text.size() || text[end] == '\n'))
            return true;
    }
    return false;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::QuietLog();
    FuzzSupport::UseDefaultSaveKey();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    FuzzSupport::LoadOutcome loaded = FuzzSupport::LoadStore(SaveFileHolding(text));
    bool utf8 = MirvoLib::Utf8::IsValid(text);
    FuzzSupport::Check(loaded.rejected != utf8,
                       utf8 ? "a UTF-8 record text was rejected" : "a text that is not UTF-8 was accepted");
    // The loader strips NULs at both ends of the text before it splits it.
    size_t first0 = text.find_first_not_of('\0');
    std::string_view stripped = first0 == std::string_view::npos
                                    ? std::string_view()
                                    : text.substr(first0, text.find_last_not_of('\0') + 1 - first0);
    bool currentVersion = HasLine(stripped, "DVK=2020/09/07");
    for (const auto& [key, value] : loaded.entries)
        FuzzSupport::Check(HasLine(stripped, key + "=" + value) || (key == "DVK" && !currentVersion),
                           "an entry that is no line of the text: " + key);
    FuzzSupport::CheckReloadGivesSameEntries(loaded.entries);
    return 0;
}
