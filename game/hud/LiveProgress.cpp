#include "game/hud/LiveProgress.h"

#include <algorithm>
#include <cmath>

namespace Pellora
{

float LiveProgress::CutShare(int32_t maxCount, int32_t count, bool roundOver)
{
    if (roundOver)
        return 1.0f;
    if (maxCount <= 0)
        return 0.0f;
    // Regrowth can push the count above the start; the share never goes negative.
    const float cut = static_cast<float>(maxCount) - static_cast<float>(std::max<int32_t>(count, 0));
    return std::clamp(cut / static_cast<float>(maxCount), 0.0f, 1.0f);
}

std::string LiveProgress::PlaceText(int place)
{
    return "#" + std::to_string(place);
}

std::string LiveProgress::PercentText(float share)
{
    const float clamped = std::isfinite(share) ? std::clamp(share, 0.0f, 1.0f) : 0.0f;
    // A hair of slack so that 0.29 (stored as 0.28999...) still reads 29%.
    return std::to_string(static_cast<int>(std::floor(clamped * 100.0f + 1e-4f))) + "%";
}

} // namespace Pellora
