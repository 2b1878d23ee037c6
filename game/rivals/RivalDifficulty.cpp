/*
 * Supplies the rivals' driving values for a level from a list of steps in the scene data. Awake
 * clamps and sorts that list in place, and ForLevel relies on the rising order when it looks for
 * the two steps to blend. The level to ask for comes separately from PlayedLevel, which shifts the
 * saved level by the recent results. Callers reach the shared instance through Current, which can
 * be null.
 */
#include "game/rivals/RivalDifficulty.h"

#include "app/services/LocalSaveData.h"
#include "game/field/BreakObjectManager.h"
#include "game/rivals/RecentResults.h"
#include "platform/core/objects/Handle.h"
#include "platform/core/runtime/Log.h"

#include <algorithm>
#include <string>

using namespace Platform;

namespace Pellora
{

namespace
{
Handle<RivalDifficulty> s_current;

float Blend(float a, float b, float t)
{
    return a + (b - a) * t;
}
} // namespace

void RivalLevel::Describe(TypeBuilder<RivalLevel>& t)
{
    t.Field("level", &RivalLevel::level);
    t.Field("speed", &RivalLevel::speed);
    t.Field("searchRange", &RivalLevel::searchRange);
    t.Field("lookAhead", &RivalLevel::lookAhead);
    t.Field("gemChance", &RivalLevel::gemChance);
    t.Field("nearestGoal", &RivalLevel::nearestGoal);
    t.Field("catchUp", &RivalLevel::catchUp);
    t.Field("catchUpSpeed", &RivalLevel::catchUpSpeed);
    t.Field("outward", &RivalLevel::outward);
}

void RivalDifficulty::Describe(TypeBuilder<RivalDifficulty>& t)
{
    t.Field("m_levels", &RivalDifficulty::m_levels);
}

void RivalDifficulty::Awake()
{
    if (!s_current)
        s_current = this;
    // Checked before the sort, so the index in a warning is the step's position in the scene data.
    for (size_t i = 0; i < m_levels.size(); ++i)
        CheckStep(m_levels[i], i);
    // The blend assumes rising levels; a step out of order is bad data, so sort and say so.
    if (!std::is_sorted(m_levels.begin(), m_levels.end(),
                        [](const RivalLevel& a, const RivalLevel& b) { return a.level < b.level; }))
    {
        Log::Warning("Pellora.RivalDifficulty on '" + Name() +
                     "': m_levels is not in rising level order; it is sorted");
        // Stable, so steps with the same level keep their listed order; ForLevel uses the first of
        // them when blending up to that level and the last when blending on from it.
        std::stable_sort(m_levels.begin(), m_levels.end(),
                         [](const RivalLevel& a, const RivalLevel& b) { return a.level < b.level; });
    }
}

void RivalDifficulty::CheckStep(RivalLevel& step, size_t index) const
{
    // Out of range is bad data: say where, then use the nearest value that makes sense.
    auto keep = [&](float& value, float low, float high, const char* field)
    {
        const float kept = std::clamp(value, low, high);
        if (kept != value)
            Log::Warning("Pellora.RivalDifficulty on '" + Name() + "': m_levels[" + std::to_string(index) +
                         "]." + field + " = " + std::to_string(value) + " is out of range; " +
                         std::to_string(kept) + " is used");
        value = kept;
    };
    constexpr float LARGE = 1e6f;
    // All mowers drive at the player's speed at most (catch-up included).
    keep(step.speed, 0.0f, 1.0f, "speed");
    keep(step.searchRange, 0.0f, LARGE, "searchRange");
    keep(step.lookAhead, 0.0f, LARGE, "lookAhead");
    keep(step.gemChance, 0.0f, 1.0f, "gemChance");
    keep(step.nearestGoal, 0.0f, 1.0f, "nearestGoal");
    keep(step.catchUp, 0.0f, LARGE, "catchUp");
    keep(step.catchUpSpeed, 0.0f, 1.0f, "catchUpSpeed");
    keep(step.outward, 0.0f, LARGE, "outward");
}

RivalDifficulty* RivalDifficulty::Current()
{
    RivalDifficulty* current = s_current.Get();
    // A disabled curve reads as none, but it stays registered.
    return current && current->IsActiveAndEnabled() ? current : nullptr;
}

int32_t RivalDifficulty::CurrentLevel()
{
    if (MirvoLib::LocalSaveData* save = MirvoLib::LocalSaveData::instance())
        return std::max(0, save->GetInt(std::string(BreakObjectManager::LEVEL_KEY), 0));
    return 0;
}

int32_t RivalDifficulty::PlayedLevel()
{
    // At level 10, four wins and a loss give 10 + 3 = 13; at level 3, five losses give -2, which
    // is raised to 0.
    return std::max(0, CurrentLevel() + LEVELS_PER_RESULT * RecentResults::Form());
}

RivalLevel RivalDifficulty::ForLevel(int32_t level) const
{
    // Only the level is set here; the other fields keep the defaults of RivalLevel.
    if (m_levels.empty())
        return RivalLevel{level};
    if (level <= m_levels.front().level)
        return m_levels.front();
    if (level >= m_levels.back().level)
        return m_levels.back();
    size_t i = 1;
    // Needs no bounds check: the tests above leave a level strictly between first and last, so
    // there are at least two steps and the loop stops at the last one at the latest.
    while (m_levels[i].level < level)
        ++i;
    const RivalLevel& a = m_levels[i - 1];
    const RivalLevel& b = m_levels[i];
    // The divisor cannot be zero, as a.level < level <= b.level. With steps at 10 and 20, level 13
    // gives t = 0.3, and speeds of 0.8 and 1.0 blend to 0.86.
    const float t = static_cast<float>(level - a.level) / static_cast<float>(b.level - a.level);
    RivalLevel r;
    r.level = level;
    r.speed = Blend(a.speed, b.speed, t);
    r.searchRange = Blend(a.searchRange, b.searchRange, t);
    r.lookAhead = Blend(a.lookAhead, b.lookAhead, t);
    r.gemChance = Blend(a.gemChance, b.gemChance, t);
    r.nearestGoal = Blend(a.nearestGoal, b.nearestGoal, t);
    r.catchUp = Blend(a.catchUp, b.catchUp, t);
    r.catchUpSpeed = Blend(a.catchUpSpeed, b.catchUpSpeed, t);
    r.outward = Blend(a.outward, b.outward, t);
    return r;
}

} // namespace Pellora
