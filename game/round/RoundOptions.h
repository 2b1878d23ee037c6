#pragma once

namespace Pellora
{

/// How the rounds of this run are played: the game's part of the command line,
/// handed in by main (and by the tests and benchmarks that run rounds).
struct RoundOptions
{
    int games = 0;          ///< rounds to play, reloading between them, then quit (0: no limit)
    bool autopilot = false; ///< the player's mower drives itself, also in a window
    bool summary = false;   ///< a readable result of each round on stdout
    bool newGame = false;   ///< start from level 0; the old save file is set aside

    /// The options the rounds of this run follow (the defaults until Use).
    static const RoundOptions& Current();
    /// Hands in the options of this run.
    static void Use(RoundOptions options);
};

} // namespace Pellora
