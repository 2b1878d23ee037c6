#pragma once
#include "platform/math/Vec3.h"

#include <string>
#include <string_view>

namespace Platform
{
class Transform;
}

// MirvoLib: the in-house library the application frame carries along, in
// app/services/: the encrypted save store (LocalSaveData and its file helpers),
// device vibration and these general utilities; the rest of the frame is
// BaseSystem (app/AppComponents.h).
namespace MirvoLib
{

/// The in-house library's stateless helpers under one name. Each topic lives in a class of its own —
/// NumberText, Spline, SceneHierarchy, EditDistance, Calendar — and these members hand over to it, so
/// callers keep one short name and a topic's code and includes stay together.
class Utils
{
public:
    /// NumberText::ParseInt: the 32-bit integer in `word`, else `defaultValue`.
    static int ParseInt(std::string_view word, int defaultValue);
    /// NumberText::ParseFloat: the float in `word` (invariant culture), else `defaultValue`.
    static float ParseFloat(std::string_view word, float defaultValue);
    /// NumberText::IntToText: decimal text of `value` (the save store's integer encoding).
    static std::string IntToText(int value);
    /// NumberText::FloatToText: general notation, 7 significant digits (the save store's float encoding).
    static std::string FloatToText(float value);
    /// `value` + 1, or `value` itself at the largest int: a stored counter never wraps to negative.
    static int IncrementSaturated(int value);

    /// Spline::CatmullRom: the point at `t` (not clamped) on the uniform Catmull-Rom segment from p1 to p2.
    static Platform::Vec3 CatmullRom(float t, Platform::Vec3 p0, Platform::Vec3 p1, Platform::Vec3 p2,
                                     Platform::Vec3 p3);
    /// SceneHierarchy::SearchNodeByName: the first descendant of `root` named `targetName`, direct
    /// children first; `root` itself is never compared.
    static Platform::Transform* SearchNodeByName(Platform::Transform& root, std::string_view targetName);
    /// SceneHierarchy::SetSceneNodeLayerChildren: the layer of `root`'s object and every descendant.
    static void SetSceneNodeLayerChildren(Platform::Transform& root, int layerNo);
    /// NumberText::HanToZenNum: `s` (UTF-8) with every ASCII digit in its full-width form.
    static std::string HanToZenNum(std::string_view s);
    /// EditDistance::LevenshteinDistance: edit distance in UTF-16 code units, case-sensitive.
    static int LevenshteinDistance(std::string_view str1, std::string_view str2);
    /// Calendar::GetDaysInMonth: days of `month` of `year`; throws std::out_of_range outside 1..9999/1..12.
    static int GetDaysInMonth(int year, int month);
};

} // namespace MirvoLib
