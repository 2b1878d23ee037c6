#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Pellora
{

/// The browser page's address as the command line. Each parameter of a fixed
/// list becomes its option when the game can use its value; any other
/// parameter, and any value the game cannot use, becomes a problem that the
/// page shows, naming the parameter and what it takes, and the game starts as
/// if that parameter were absent. Nothing from the address can name a file or
/// a folder: the data folder and the event log are the page's own.
struct PageArguments
{
    std::vector<std::string> arguments; ///< command-line options, in the order of the address
    std::vector<std::string> problems;  ///< one line each

    /// The options of `query` ("?seed=1&autopilot", percent-encoded as in an address), checked
    /// against the game's scenes and a page of `width` x `height` pixels.
    static PageArguments Read(std::string_view query, const std::vector<std::string>& sceneNames, int width,
                              int height);
    /// {"arguments": [...], "problems": [...]}, for the page's script.
    std::string Json() const;
};

} // namespace Pellora
