#pragma once
#include "game/round/RoundOptions.h"
#include "platform/core/runtime/LaunchOptions.h"

namespace Pellora
{

/// The first scene of the app when --scene is not given.
const char* DefaultFirstScene();
/// Whether a window can be opened here (a display, or the offscreen driver for a screenshot).
bool WindowAvailable(const Platform::LaunchOptions& options);
/// Runs the app without a window: fixed 1/60 s frames until the game quits or --frames is reached.
int RunHeadlessGame(const Platform::LaunchOptions& options, const RoundOptions& rounds);
/// Runs the app in a window.
int RunWindowedGame(const Platform::LaunchOptions& options);

} // namespace Pellora
