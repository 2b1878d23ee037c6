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
    bool newGame = false; ///< start from level 0; the old save file is set aside
    bool autopilot = false;
    std::string screenshot;
    std::string events; ///< event log file; "-": stdout; empty: stdout, or nowhere with --summary
    bool checkData = false;
    bool summary = false; ///< print a readable summary after headless rounds
    bool verbose = false; ///< debug lines to stderr too
    int windowWidth = 0;
    int windowHeight = 0;
    std::string safeArea; ///< "l,t,r,b" insets in pixels to simulate a notch
    bool help = false;
    std::vector<std::string> errors;

    /// The options of a command line; what is wrong with it goes to `errors`.
    static LaunchOptions Parse(int argc, const char* const* argv);
    /// --help: the options, how to steer, where progress is kept, and the scene names.
    static std::string HelpText(const std::vector<std::string>& sceneNames = {});
    /// The scene `name` means: itself, else the one name equal to it but for case; "" when none.
    static std::string MatchSceneName(const std::string& name, const std::vector<std::string>& sceneNames);

    /// The options of this run (defaults until main sets them).
    static const LaunchOptions& Instance();
    /// Replaces the options of this run (main, once it has parsed the command line).
    static void Set(LaunchOptions options);
};

} // namespace Platform
