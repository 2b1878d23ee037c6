#pragma once

namespace Pellora
{

/// Registers the rewards of won rounds: the star, the mower's colour and where it
/// shows, and the colour picker of the settings panel.
void RegisterRewardComponents();

} // namespace Pellora
