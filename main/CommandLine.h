#pragma once
#include "game/round/RoundOptions.h"
#include "platform/core/runtime/LaunchOptions.h"

#include <string>
#include <string_view>
#include <vector>

namespace Pellora
{

/// The program's command line: how the engine runs (window or headless, first
/// scene, frames, data folder, event log), how the rounds are played, and
/// main's own requests (--help, --check-data). Every option is one entry of a
/// table in CommandLine.cpp, which gives its name, its value, its help text and
/// where its value goes.
struct CommandLine
{
    Platform::LaunchOptions launch;
    RoundOptions rounds;
    bool autopilot = false; ///< --autopilot, which is --pilot full
    bool checkData = false;
    bool help = false;
    std::vector<std::string> errors; ///< what is wrong with the command line, one line each

    /// The options of a command line; what is wrong with it goes to `errors`.
    static CommandLine Parse(int argc, const char* const* argv);
    /// --help: the options, how to steer, where progress is kept, and the scene names.
    static std::string HelpText(const std::vector<std::string>& sceneNames = {});
    /// The scene `name` means: itself, else the one name equal to it but for case; "" when none.
    static std::string MatchSceneName(const std::string& name, const std::vector<std::string>& sceneNames);
    /// The one of `names` that `word` most likely meant (a slip or two, case aside); "" when none is close.
    static std::string NearMiss(std::string_view word, const std::vector<std::string>& names);
};

} // namespace Pellora
