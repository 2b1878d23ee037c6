#pragma once
#include "platform/math/Vec4.h"

#include <span>
#include <string_view>
#include <vector>

namespace Platform
{

/// Global shader values by name ("_PositionArray", "_Positions"). A plain store:
/// game code sets values headless as well, and the renderer reads them when it
/// draws. Names are case-sensitive; a value never set reads as 0 or empty.
class ShaderGlobals
{
public:
    /// The numeric id of a property name; the same name always gives the same id.
    static int PropertyToId(std::string_view name);

    /// Sets a float by name or id.
    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalFloat(int id, float value);
    /// The float set under that name, or 0.
    static float GetGlobalFloat(std::string_view name);
    static float GetGlobalFloat(int id);

    /// Copies the whole array; a later set replaces the array (and its length).
    static void SetGlobalVectorArray(std::string_view name, std::span<const Vec4> values);
    static void SetGlobalVectorArray(int id, std::span<const Vec4> values);
    /// The array set under that name, or an empty one.
    static std::span<const Vec4> GetGlobalVectorArray(std::string_view name);
    static std::span<const Vec4> GetGlobalVectorArray(int id);

    /// Forgets every value (tests; a fresh run).
    static void Clear();
};

} // namespace Platform
