#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace Pellora
{

/// The live round figures the HUD shows, as plain calculations: how much of the
/// field's grass is cut, and where a mower stands among the four right now.
class LiveProgress
{
public:
    /// Share 0..1 of the starting grass already cut: 0 before the round has a
    /// starting count (`maxCount` 0), 1 once the round is over (the last few
    /// tiles never need cutting), otherwise (maxCount - count) / maxCount.
    static float CutShare(int32_t maxCount, int32_t count, bool roundOver);
    /// 1-based place of mower number `mower` among `totals` (indexed by mower
    /// number), ordered as the final ranking orders them: higher score first,
    /// equal scores by lower mower number, so the player leads every tie.
    /// 0 for a mower number outside `totals`.
    static int PlaceOf(int mower, std::span<const int32_t> totals);
    /// "#2".
    static std::string PlaceText(int place);
    /// Whole percent, rounded down so that 100% means all of it: "63%".
    static std::string PercentText(float share);
};

} // namespace Pellora
