#pragma once

namespace Pellora
{

/// Registers the computer mowers and their sensor, the alternative player characters, the sway test
/// pawn, and what follows the mowers: the camera and the grass sway.
void RegisterMowerComponents();

} // namespace Pellora
