/*
 * Enters the reward classes into the shared component registry under fixed string names. One
 * function adds the round's reward, the mower's paint and the two colour widgets.
 */
#include "game/RewardComponents.h"

#include "game/rewards/ColourPicker.h"
#include "game/rewards/MowerPaint.h"
#include "game/rewards/RoundReward.h"
#include "game/rewards/UIMowerColour.h"
#include "platform/core/data/ComponentRegistry.h"

namespace Pellora
{

void RegisterRewardComponents()
{
    auto& registry = Platform::ComponentRegistry::Instance();
    registry.Add<RoundReward>("Pellora.RoundReward");
    registry.Add<MowerPaint>("Pellora.MowerPaint");
    registry.Add<UIMowerColour>("Pellora.UIMowerColour");
    registry.Add<ColourPicker>("Pellora.ColourPicker");
}

} // namespace Pellora
