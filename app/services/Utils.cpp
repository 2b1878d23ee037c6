/*
 * Forwards calls to the class that owns each topic, passing arguments and results through
 * unchanged. Only IncrementSaturated() computes something here, so a change of behaviour for the
 * other members belongs in the topic class.
 */
#include "app/services/Utils.h"

#include "app/services/Calendar.h"
#include "app/services/EditDistance.h"
#include "app/services/NumberText.h"
#include "app/services/SceneHierarchy.h"
#include "app/services/Spline.h"

#include <limits>

namespace MirvoLib
{

int Utils::ParseInt(std::string_view word, int defaultValue)
{
    return NumberText::ParseInt(word, defaultValue);
}

float Utils::ParseFloat(std::string_view word, float defaultValue)
{
    return NumberText::ParseFloat(word, defaultValue);
}

std::string Utils::IntToText(int value)
{
    return NumberText::IntToText(value);
}

std::string Utils::FloatToText(float value)
{
    return NumberText::FloatToText(value);
}

int Utils::IncrementSaturated(int value)
{
    // The comparison comes before the addition because overflowing a signed int is undefined
    // behaviour; 2147483647 comes back as it is.
    return value < std::numeric_limits<int>::max() ? value + 1 : value;
}

Platform::Vec3 Utils::CatmullRom(float t, Platform::Vec3 p0, Platform::Vec3 p1, Platform::Vec3 p2,
                                 Platform::Vec3 p3)
{
    return Spline::CatmullRom(t, p0, p1, p2, p3);
}

// Returns nullptr when no descendant matches, so callers must test the result.
Platform::Transform* Utils::SearchNodeByName(Platform::Transform& root, std::string_view targetName)
{
    return SceneHierarchy::SearchNodeByName(root, targetName);
}

// Changes `root` as well, unlike the search above, which leaves it out.
void Utils::SetSceneNodeLayerChildren(Platform::Transform& root, int layerNo)
{
    SceneHierarchy::SetSceneNodeLayerChildren(root, layerNo);
}

std::string Utils::HanToZenNum(std::string_view s)
{
    return NumberText::HanToZenNum(s);
}

int Utils::LevenshteinDistance(std::string_view str1, std::string_view str2)
{
    return EditDistance::LevenshteinDistance(str1, str2);
}

int Utils::GetDaysInMonth(int year, int month)
{
    return Calendar::GetDaysInMonth(year, month);
}

} // namespace MirvoLib
