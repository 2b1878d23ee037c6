#pragma once
#include <cstdint>
#include <string>

namespace Pellora
{

/// The live round figures the HUD shows, as plain calculations: how much of the
/// field's grass is cut, and the texts of the share and of a place (the place
/// itself comes from RankingOrder, the final ranking's order).
class LiveProgress
{
public:
    /// Share 0..1 of the starting grass already cut: 0 before the round has a
    /// starting count (`maxCount` 0), 1 once the round is over (the last few
    /// tiles never need cutting), otherwise (maxCount - count) / maxCount.
    static float CutShare(int32_t maxCount, int32_t count, bool roundOver);
    /// "#2".
    static std::string PlaceText(int place);
    /// Whole percent, rounded down so that 100% means all of it: "63%".
    static std::string PercentText(float share);
};

} // namespace Pellora
