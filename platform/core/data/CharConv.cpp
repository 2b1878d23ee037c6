/*
 * Reads floating-point numbers with std::from_chars where the standard library has it, and
 * otherwise with strtof or strtod. In the second case ScanNumber first decides where the number
 * ends by the rules of from_chars, and the C function only converts that piece. Both public
 * overloads go through the Parse template, so float and double behave alike.
 */
#include "platform/core/data/CharConv.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace Platform
{

namespace
{
#if !defined(__cpp_lib_to_chars)
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The word must be given in lower-case letters: setting bit 0x20 turns 'I' into 'i', but the word
// itself is compared as it is.
bool StartsWithNoCase(const char* p, const char* last, const char* word)
{
    for (; *word; ++word, ++p)
        if (p == last || (*p | 0x20) != *word)
            return false;
    return true;
}

// The end of the longest prefix that from_chars would read, or nullptr when it would read none.
const char* ScanNumber(const char* first, const char* last, std::chars_format format)
{
    const char* p = first;
    if (p != last && *p == '-')
        ++p;
    // The long form is tried first, or "infinity" would end after "inf".
    if (StartsWithNoCase(p, last, "infinity"))
        return p + 8;
    if (StartsWithNoCase(p, last, "inf"))
        return p + 3;
    if (StartsWithNoCase(p, last, "nan"))
    {
        p += 3;
        const char* q = p;
        // A bracketed suffix counts only when it is closed: "nan(12)" is read whole, but "nan(12"
        // ends after "nan".
        if (q != last && *q == '(')
        {
            ++q;
            while (q != last && (IsDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_'))
                ++q;
            if (q != last && *q == ')')
                return q + 1;
        }
        return p;
    }
    // One digit on either side of the point is enough, so "5." and ".5" are numbers and "." is
    // not.
    bool digits = false;
    while (p != last && IsDigit(*p))
        ++p, digits = true;
    if (p != last && *p == '.')
    {
        ++p;
        while (p != last && IsDigit(*p))
            ++p, digits = true;
    }
    if (!digits)
        return nullptr;
    if (format == std::chars_format::fixed)
        return p;
    const char* exponent = p;
    if (exponent != last && (*exponent == 'e' || *exponent == 'E'))
    {
        ++exponent;
        if (exponent != last && (*exponent == '+' || *exponent == '-'))
            ++exponent;
        const char* expDigits = exponent;
        while (exponent != last && IsDigit(*exponent))
            ++exponent;
        // An exponent without digits is not part of the number: "2e+" ends after the "2". The
        // scientific format needs a complete exponent and therefore refuses that text.
        if (exponent != expDigits)
            return exponent;
    }
    return format == std::chars_format::scientific ? nullptr : p;
}

// Tells a real zero from a value too small to represent: "0.000" has no such digit, "1e-999" has
// one. Exponent digits do not count, so "0e5" is a plain zero.
bool HasNonZeroDigit(const std::string& text)
{
    for (char c : text)
    {
        if (c == 'e' || c == 'E')
            break;
        if (c >= '1' && c <= '9')
            return true;
    }
    return false;
}
#endif

template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& value, std::chars_format format)
{
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value, format);
#else
    if (format == std::chars_format::hex)
        return {first, std::errc::invalid_argument}; // not needed by the game; refused rather than guessed
    const char* end = ScanNumber(first, last, format);
    if (!end)
        return {first, std::errc::invalid_argument};
    // The copy also keeps strtod from reading further than ScanNumber allowed: of "0x10" it sees
    // only "0", not a hex number.
    std::string text(first, end); // strtod needs the terminating NUL
    errno = 0;
    char* parsedEnd = nullptr;
    T parsed;
    if constexpr (std::is_same_v<T, float>)
        parsed = std::strtof(text.c_str(), &parsedEnd);
    else
        parsed = std::strtod(text.c_str(), &parsedEnd);
    // strtod uses the decimal point of the current C locale. Where that is a comma it stops at the
    // "1" of "1.5", and the text is refused instead of being read as 1.
    if (parsedEnd != text.c_str() + text.size())
        return {first, std::errc::invalid_argument};
    // Infinity is a valid result only if the text spells it out; from "1e999" it means overflow. A
    // tiny result that is not zero is kept, even if errno reports ERANGE.
    bool infiniteText = text.find_first_of("iI") != std::string::npos;
    if ((std::isinf(parsed) && !infiniteText) || (errno == ERANGE && parsed == T(0) && HasNonZeroDigit(text)))
        return {end, std::errc::result_out_of_range};
    // Written only on success, so a caller's default survives an error.
    value = parsed;
    return {end, std::errc()};
#endif
}
} // namespace

std::from_chars_result CharConv::FromChars(const char* first, const char* last, float& value,
                                           std::chars_format format)
{
    return Parse(first, last, value, format);
}

std::from_chars_result CharConv::FromChars(const char* first, const char* last, double& value,
                                           std::chars_format format)
{
    return Parse(first, last, value, format);
}

} // namespace Platform
