#pragma once
#include "platform/math/Vec3.h"

#include <string>
#include <string_view>
#include <vector>

namespace Platform
{
class Transform;
}

namespace MirvoLib
{

/// Stateless helpers of the in-house library. Number texts use the invariant
/// culture ("." decimal point, "," group separator, "-" sign), so save files
/// read the same after a change of device language.
class Utils
{
public:
    /// The 32-bit integer in `word` (white space around it and one sign allowed), else `defaultValue`.
    static int ParseInt(std::string_view word, int defaultValue);
    /// The float in `word` (sign, decimal point, group separators, exponent, "NaN",
    /// "Infinity", "-Infinity"), else `defaultValue`; out of float range fails.
    static float ParseFloat(std::string_view word, float defaultValue);
    /// Decimal text of `value` (the save store's integer encoding).
    static std::string IntToText(int value);
    /// `value` + 1, or `value` itself at the largest int: a stored counter never wraps to negative.
    static int IncrementSaturated(int value);
    /// General-notation text of `value` with at most 7 significant digits, no
    /// trailing zeros, scientific (upper-case E, sign, two or more exponent digits)
    /// outside exponents -4..6 (the save store's float encoding).
    static std::string FloatToText(float value);

    /// The point at `t` (not clamped) on the uniform Catmull-Rom segment from p1 to p2.
    static Platform::Vec3 CatmullRom(float t, Platform::Vec3 p0, Platform::Vec3 p1, Platform::Vec3 p2,
                                     Platform::Vec3 p3);
    /// The first descendant of `root` named `targetName` (or matching that "a/b" path):
    /// direct children first, then each child's subtree in child order. `root` itself is never compared.
    static Platform::Transform* SearchNodeByName(Platform::Transform& root, std::string_view targetName);
    /// Sets the layer of `root`'s object and of every descendant (pre-order).
    static void SetSceneNodeLayerChildren(Platform::Transform& root, int layerNo);
    /// `s` (UTF-8) with every ASCII digit replaced by its full-width form U+FF10..U+FF19.
    static std::string HanToZenNum(std::string_view s);
    /// Edit distance between two UTF-8 strings, counted in UTF-16 code units, case-sensitive.
    static int LevenshteinDistance(std::string_view str1, std::string_view str2);
    /// Days of `month` (1..12) of the Gregorian `year` (1..9999); throws std::out_of_range otherwise.
    static int GetDaysInMonth(int year, int month);

private:
    /// The smallest element; `param` must not be empty.
    static int min(const std::vector<int>& param);
};

} // namespace MirvoLib
