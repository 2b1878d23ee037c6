#pragma once
#include "platform/core/runtime/LaunchOptions.h"
#include "platform/math/RectF.h"

#include <optional>
#include <string>
#include <string_view>

namespace Platform
{

/// Whether a window can be opened here: a display to show it on, a video
/// driver named in SDL_VIDEODRIVER, or, with a screenshot asked for and no
/// display, SDL's offscreen driver, which needs none. A driver SDL falls back
/// to that shows nothing counts as no window. Once true, the video subsystem
/// stays initialised for the rest of the run.
bool CanOpenWindow(const LaunchOptions& options);

/// Runs the app in a window from `firstScene` until the player quits, the game
/// asks to quit, or --frames N frames have run; then the normal quit path
/// (OnApplicationQuit, objects destroyed). Each frame: window events (quit,
/// focus changes to OnApplicationFocus, resizes), Screen's size, safe area and
/// orientation, Engine::RunFrame, the UI and GUI overlays, then the picture is
/// shown. With --screenshot FILE the last frame is written as a PNG and the
/// frames advance by a fixed 1/60 s, as in headless runs. Returns the process
/// exit code (1 when no window or GL ES 3.0 context can be made). In a browser
/// page (BrowserLoop.cpp) the browser drives the frames and, once a window is
/// open, the call never returns; the quit path then runs inside the last frame.
int RunWindowed(const LaunchOptions& options, std::string_view firstScene);

/// The safe area for a screen of `width` x `height` pixels from "--safe-area l,t,r,b"
/// (insets in pixels); nullopt, with the reason, for text that is not four
/// non-negative numbers or insets that leave nothing of the screen.
std::optional<RectF> ParseSafeArea(std::string_view insets, int width, int height, std::string* error);

} // namespace Platform
