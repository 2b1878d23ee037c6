/*
 * Checks, repairs and converts UTF-8. SequenceLength() is the gate: the loops below advance by the
 * length it returns, and Decode() relies on that length without checking bounds itself. On a
 * length of 0, IsValid() stops, while the two converters emit U+FFFD and move on.
 */
#include "app/services/Utf8.h"

namespace MirvoLib
{

uint32_t Utf8::Decode(std::string_view s, size_t i, size_t length)
{
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The mask strips the length bits from the lead byte, then each further byte adds six bits: E2
    // 82 AC gives 0x2, 0x82 and finally 0x20AC.
    uint32_t cp = length == 1 ? c : length == 2 ? (c & 0x1Fu) : length == 3 ? (c & 0x0Fu) : (c & 0x07u);
    for (size_t k = 1; k < length; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
    return cp;
}

size_t Utf8::SequenceLength(std::string_view s, size_t i)
{
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size())
        return 0;
    for (size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
            return 0;
    // Smallest code point that needs each length, indexed by length. C0 80 decodes to 0, below
    // 0x80, and is rejected as overlong.
    static constexpr uint32_t MIN_FOR_LENGTH[] = {0, 0, 0x80, 0x800, 0x10000};
    uint32_t cp = Decode(s, i, len);
    if (cp < MIN_FOR_LENGTH[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

bool Utf8::IsValid(std::string_view s)
{
    for (size_t i = 0; i < s.size();)
    {
        size_t len = SequenceLength(s, i);
        if (len == 0)
            return false;
        i += len;
    }
    return true;
}

std::string Utf8::Sanitize(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();)
    {
        size_t len = SequenceLength(s, i);
        if (len == 0)
        {
            out += "\xEF\xBF\xBD";
            // Skips one byte only, as the next may start a good sequence: E2 41 becomes U+FFFD
            // followed by "A".
            ++i;
            continue;
        }
        out.append(s.substr(i, len));
        i += len;
    }
    return out;
}

std::u16string Utf8::ToUtf16(std::string_view s)
{
    std::u16string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();)
    {
        size_t len = SequenceLength(s, i);
        if (len == 0)
        {
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        uint32_t cp = Decode(s, i, len);
        i += len;
        if (cp >= 0x10000)
        {
            // Splits the value into a surrogate pair, ten bits each: U+1F600 leaves 0xF600, which
            // gives D83D and DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        }
        else
        {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

} // namespace MirvoLib
