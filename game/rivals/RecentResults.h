#pragma once
#include <string>
#include <string_view>

namespace Pellora
{

/// The player's last few results, kept in the save store under a key of its
/// own as a short text of "W" (a won round) and "L" (a lost one), oldest
/// first. The rivals' difficulty follows it (RivalDifficulty::PlayedLevel):
/// they play as if the level were higher after wins and lower after losses.
/// A store without the key reads as no results; letters other than W and L
/// are left out, with one warning.
class RecentResults
{
public:
    /// The save store key.
    static constexpr std::string_view KEY = "RecentResults";
    /// Results kept: the oldest goes once there are more.
    static constexpr int KEPT = 5;

    /// The record as stored, cleaned of anything but W and L, at most KEPT long ("" without a store).
    static std::string Read();
    /// Adds a finished round's result (the level advance is the game flow controller's, whatever this says).
    static void Add(bool won);
    /// Wins less losses in the record: -KEPT..KEPT.
    static int Form();
    /// Wins less losses in `record` (any text; only W and L count).
    static int FormOf(std::string_view record);
};

} // namespace Pellora
