#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Platform
{

/// How the engine runs this time: window or headless, the first scene, the
/// frames, the data folder, the event log, the window and its screenshot. main
/// fills it in from the command line and hands it to the runners.
struct LaunchOptions
{
    bool headless = false;
    std::string scene;   ///< first scene; empty: the app's own first scene
    int64_t frames = -1; ///< stop after this many frames (-1: no limit)
    std::optional<uint32_t> seed;
    std::string dataDir;
    std::string screenshot;
    std::string events;   ///< event log file; "-": stdout; empty: stdout, or nowhere when the game says so
    bool verbose = false; ///< debug lines to stderr too
    int windowWidth = 0;
    int windowHeight = 0;
    std::string safeArea; ///< "l,t,r,b" insets in pixels to simulate a notch
};

} // namespace Platform
