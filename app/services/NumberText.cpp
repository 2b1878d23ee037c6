#include "app/services/NumberText.h"

#include "platform/core/data/CharConv.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace MirvoLib
{

namespace
{
// The white space the invariant number parser skips around a number.
bool IsNumberSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Only narrows the view, so the result lives no longer than the caller's text. A word of nothing
// but white space comes back empty, which both parsers answer with the default.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsNumberSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsNumberSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

int NumberText::ParseInt(std::string_view word, int defaultValue)
{
    std::string_view s = Trim(word);
    if (s.empty())
        return defaultValue;
    bool negative = false;
    if (s.front() == '+' || s.front() == '-')
    {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty())
        return defaultValue;
    int64_t value = 0;
    for (char c : s)
    {
        if (!IsDigit(c))
            return defaultValue;
        value = value * 10 + (c - '0');
        // The limit is one above the largest int so that the digits of "-2147483648" get through;
        // "2147483648" passes here too and fails the range check below. Testing after each digit
        // also keeps a very long word from overflowing the 64-bit value.
        if (value > static_cast<int64_t>(std::numeric_limits<int>::max()) + 1)
            return defaultValue;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(value);
}

float NumberText::ParseFloat(std::string_view word, float defaultValue)
{
    std::string_view s = Trim(word);
    if (s.empty())
        return defaultValue;
    // The three names must match exactly, the spelling FloatToText writes. "nan" or "+Infinity"
    // goes on to the digit scan, finds no digit and ends in the default.
    if (s == "NaN")
        return std::numeric_limits<float>::quiet_NaN();
    if (s == "Infinity")
        return std::numeric_limits<float>::infinity();
    if (s == "-Infinity")
        return -std::numeric_limits<float>::infinity();

    // Normalise to what from_chars takes: no sign, no group separators.
    bool negative = false;
    if (s.front() == '+' || s.front() == '-')
    {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Collects the number without its sign and separators: "-1,234.5e+3" becomes "1234.5e+3", and
    // the result is -1234500.
    std::string clean;
    clean.reserve(s.size());
    bool intDigits = false;
    bool fracDigits = false;
    bool point = false;
    size_t i = 0;
    for (; i < s.size(); ++i)
    {
        char c = s[i];
        if (IsDigit(c))
        {
            (point ? fracDigits : intDigits) = true;
            clean.push_back(c);
        }
        else if (c == ',' && !point && intDigits)
        {
            // Group sizes are not checked, so "1,2,3" reads as 123. A comma before the first digit
            // or after the point ends the scan, and the word is refused.
            continue; // group separators belong to the integral part only
        }
        else if (c == '.' && !point)
        {
            point = true;
            clean.push_back(c);
        }
        else
        {
            break;
        }
    }
    // Digits on one side of the point are enough: ".5" and "5." pass, while "-", "." and "e5" give
    // the default.
    if (!intDigits && !fracDigits)
        return defaultValue;
    if (i < s.size())
    {
        if (s[i] != 'e' && s[i] != 'E')
            return defaultValue;
        clean.push_back('e');
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            clean.push_back(s[i++]);
        size_t expStart = i;
        while (i < s.size() && IsDigit(s[i]))
            clean.push_back(s[i++]);
        // Refuses an exponent without digits ("1e", "1e+") and anything left behind it ("1e5x").
        if (i == expStart || i != s.size())
            return defaultValue;
    }
    // Parsed as a double and narrowed: from_chars<float> calls denormals out of
    // range, while they (and underflow to zero) are ordinary results here.
    double value = 0.0;
    auto [end, ec] = Platform::CharConv::FromChars(clean.data(), clean.data() + clean.size(), value,
                                                   std::chars_format::general);
    if (ec == std::errc::result_out_of_range && end == clean.data() + clean.size())
    {
        // Too large and too small raise the same error, so the exponent's sign tells them apart:
        // "1e-400" becomes 0, "1e400" the default.
        if (clean.find("e-") == std::string::npos)
            return defaultValue; // beyond the double range
        value = 0.0;
    }
    else if (ec != std::errc() || end != clean.data() + clean.size())
    {
        return defaultValue;
    }
    // Tested before narrowing, because converting a double beyond the float range is undefined.
    // "1e39" fits a double but gives the default.
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        return defaultValue;
    float result = static_cast<float>(value);
    // With the sign applied last, "-0" comes back as negative zero, matching what FloatToText
    // writes for it.
    return negative ? -result : result;
}

std::string NumberText::IntToText(int value)
{
    return std::to_string(value);
}

std::string NumberText::FloatToText(float value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.0f)
        return std::signbit(value) ? "-0" : "0";

    // Round to 7 significant digits first; the exponent after rounding picks the notation.
    char buf[32];
    // One digit before the point and six after it make the seven: 1234.5 becomes "1.234500e+03".
    std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(value));
    std::string text(buf);
    bool negative = text.front() == '-';
    if (negative)
        text.erase(0, 1);
    size_t e = text.find('e');
    int exponent = std::atoi(text.c_str() + e + 1);
    // Taking only the digits makes the decimal point character irrelevant, which snprintf chooses
    // by the C locale. 1234.5 leaves "1234500", cut to "12345" below.
    std::string digits;
    for (size_t k = 0; k < e; ++k)
        if (IsDigit(text[k]))
            digits.push_back(text[k]);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = negative ? "-" : "";
    if (exponent > -5 && exponent < 7)
    {
        if (exponent < 0)
        {
            out += "0.";
            // For 0.00012 the exponent is -4, so three zeros follow the point before the digits
            // "12".
            out.append(static_cast<size_t>(-exponent - 1), '0');
            out += digits;
        }
        else
        {
            // With exponent 3 four digits belong before the point: "12345" becomes "1234.5", while
            // "12" is filled up to "1200".
            size_t intLen = static_cast<size_t>(exponent) + 1;
            if (digits.size() <= intLen)
            {
                out += digits;
                out.append(intLen - digits.size(), '0');
            }
            else
            {
                out += digits.substr(0, intLen) + "." + digits.substr(intLen);
            }
        }
        return out;
    }
    // Scientific form, with the point only if more digits follow: 1e7 becomes "1E+07", 1.5e10
    // "1.5E+10".
    out += digits.substr(0, 1);
    if (digits.size() > 1)
        out += "." + digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + exp;
}

std::string NumberText::HanToZenNum(std::string_view s)
{
    std::string out;
    // Three bytes for each input byte is the worst case, a text of digits only, so the loop never
    // has to reallocate.
    out.reserve(s.size() * 3);
    // ASCII bytes never occur inside a multi-byte UTF-8 sequence, so a byte scan is exact.
    for (char c : s)
    {
        if (IsDigit(c))
        {
            // U+FF10 + d in UTF-8: EF BC 90+d.
            out += '\xEF';
            out += '\xBC';
            out += static_cast<char>(0x90 + (c - '0'));
        }
        else
        {
            out += c;
        }
    }
    return out;
}

} // namespace MirvoLib
