#pragma once
#include "game/rivals/RivalLevel.h"
#include "platform/core/data/ComponentRegistry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Pellora
{

/// The computer mowers' difficulty curve, by level, in the scene data: a list
/// of steps (RivalLevel) in rising level order. A level between two steps gets
/// their linear blend; below the first or beyond the last it gets that step.
/// A scene without one, or with an empty list, keeps the plain computer mower.
/// The first one created in a scene counts. The level it is read at follows
/// the player's recent results (PlayedLevel): LEVELS_PER_RESULT levels up for
/// every win more than losses among the last few rounds, down for every loss
/// more, never below level 0.
class RivalDifficulty : public Platform::Component
{
public:
    /// Creation step: becomes the scene's curve unless another one already is; checks the steps
    /// (values out of range and steps out of order are logged and mended).
    void Awake() override;

    /// The scene's curve, or nullptr when the scene has none.
    static RivalDifficulty* Current();
    /// Levels the curve is read higher per win more than losses in the recent results (and lower per
    /// loss more): within RecentResults::KEPT times this either way.
    static constexpr int32_t LEVELS_PER_RESULT = 1;

    /// The level the field builder plays in this scene load (read from the save store).
    static int32_t CurrentLevel();
    /// The level the rivals play at in this scene load: CurrentLevel shifted by the player's recent
    /// results, 0 at the least.
    static int32_t PlayedLevel();

    /// The step for `level`.
    RivalLevel ForLevel(int32_t level) const;
    /// Whether the list has any step.
    bool HasSteps() const { return !m_levels.empty(); }

    static void Describe(Platform::TypeBuilder<RivalDifficulty>& t);

private:
    void CheckStep(RivalLevel& step, size_t index) const;

    std::vector<RivalLevel> m_levels;
};

} // namespace Pellora
