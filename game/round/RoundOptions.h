#pragma once
#include <optional>
#include <string_view>

namespace Pellora
{

/// Who steers the player's character.
enum class Pilot
{
    Player, ///< the person at the screen
    Full,   ///< the autopilot, which reads the whole field
    Person, ///< a pilot that knows only what the screen shows and plays with a thumb's reactions
};

/// How the rounds of this run are played: the game's part of the command line,
/// handed in by main (and by the tests and benchmarks that run rounds).
struct RoundOptions
{
    int games = 0;              ///< rounds to play, reloading between them, then quit (0: no limit)
    std::optional<Pilot> pilot; ///< unset: the full pilot in a headless run, the player in a window
    bool summary = false;       ///< a readable result of each round on stdout
    bool newGame = false;       ///< start from level 0; the old save file is set aside

    /// Who steers in this run (the pilot given, else the default for a headless run or a window).
    Pilot PilotOfThisRun() const;
    /// The pilot a --pilot value names ("full", "person"), or nothing.
    static std::optional<Pilot> PilotNamed(std::string_view name);

    /// The options the rounds of this run follow (the defaults until Use).
    static const RoundOptions& Current();
    /// Hands in the options of this run.
    static void Use(RoundOptions options);
};

} // namespace Pellora
