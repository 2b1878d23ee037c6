#pragma once
#include <string>
#include <string_view>

namespace MirvoLib
{

/// Numbers as text in the invariant culture ("." decimal point, "," group separator, "-" sign), so save
/// files read the same after a change of device language; and the full-width digits of Japanese text.
class NumberText
{
public:
    /// The 32-bit integer in `word` (white space around it and one sign allowed), else `defaultValue`.
    static int ParseInt(std::string_view word, int defaultValue);
    /// The float in `word` (sign, decimal point, group separators, exponent, "NaN",
    /// "Infinity", "-Infinity"), else `defaultValue`; out of float range fails.
    static float ParseFloat(std::string_view word, float defaultValue);
    /// Decimal text of `value` (the save store's integer encoding).
    static std::string IntToText(int value);
    /// General-notation text of `value` with at most 7 significant digits, no
    /// trailing zeros, scientific (upper-case E, sign, two or more exponent digits)
    /// outside exponents -4..6 (the save store's float encoding).
    static std::string FloatToText(float value);
    /// `s` (UTF-8) with every ASCII digit replaced by its full-width form U+FF10..U+FF19.
    static std::string HanToZenNum(std::string_view s);
};

} // namespace MirvoLib
