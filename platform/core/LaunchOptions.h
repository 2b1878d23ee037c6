#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Platform
{

/// The command line, parsed once in main and readable by every layer.
struct LaunchOptions
{
    bool headless = false;
    std::string scene;   ///< first scene; empty: the app's own first scene
    int games = 0;       ///< headless: rounds to play before quitting (0: no limit)
    int64_t frames = -1; ///< stop after this many frames (-1: no limit)
    std::optional<uint32_t> seed;
    std::string dataDir;
    bool autopilot = false;
    std::string screenshot;
    std::string events; ///< event log file; empty: stdout
    bool checkData = false;
    bool summary = false; ///< print a readable summary after headless rounds
    int windowWidth = 0;
    int windowHeight = 0;
    std::string safeArea; ///< "l,t,r,b" insets in pixels to simulate a notch
    bool help = false;
    std::vector<std::string> errors;

    static LaunchOptions Parse(int argc, const char* const* argv);
    static std::string HelpText();

    /// The options of this run (defaults until main sets them).
    static const LaunchOptions& Get();
    static void Set(LaunchOptions options);
};

} // namespace Platform
