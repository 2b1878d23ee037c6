#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Pellora
{

/// The player-facing texts of the HUD that come from the localised table:
/// the mowers' names and the level captions. Each has a built-in fallback,
/// so a missing table or key still shows something sensible.
class HudText
{
public:
    /// The name that logs and the fallback use: "YOU" for mower number 0, "PL1".."PL3" for the rivals.
    static std::string MowerCode(int32_t num);
    /// The table key of a rival's name ("NAME_RIVAL1".."NAME_RIVAL3"); empty for the player and other
    /// numbers.
    static std::string MowerNameKey(int32_t num);
    /// The name shown for mower number `num`: "YOU", or the rival's name from the
    /// table once it is loaded, or MowerCode while it is not (or lacks the key).
    static std::string MowerName(int32_t num);
    /// The table's text of `key`, or `fallback` while the table is not loaded or lacks it.
    static std::string Localised(const std::string& key, std::string_view fallback);
    /// `pattern` with every "{0}" replaced by `value` in decimal.
    static std::string Format(std::string_view pattern, int32_t value);
    /// `pattern` with every "{0}", "{1}"... replaced by the value of that place (a slot without one stays).
    static std::string Format(std::string_view pattern, std::initializer_list<std::string> values);
    /// The level as players count it, from 1: the stored `level` + 1 (the largest level stays as it is).
    static int32_t LevelOnScreen(int32_t level);
    /// Whether the table is loaded (names and captions read from it are final).
    static bool TableReady();
};

} // namespace Pellora
