#pragma once
#include "bench/playtest/RoundRecord.h"

#include <string>
#include <vector>

namespace Playtest
{

/// One headless session of the game: `pellora --headless --scene S --pilot P
/// --games G --seed N` in a data folder of its own, read back from its event log.
class SessionRunner
{
public:
    struct Result
    {
        std::string scene;
        std::string pilot;
        int seed = 0;
        int exitCode = -1;
        /// Why the session is not whole (a crash, a time-out, fewer rounds than asked), or empty.
        std::string problem;
        std::vector<RoundRecord> rounds;
    };

    /// `binary` is the game; `scratch` a folder for the data folders; `timeoutSeconds` of wall time per
    /// session.
    SessionRunner(std::string binary, std::string scratch, int timeoutSeconds);

    /// Plays the session with `pilot` ("person" or "full") steering and reads its rounds.
    Result Run(const std::string& scene, const std::string& pilot, int seed, int games) const;
    /// The rounds in the text of an event log (game_finished lines, with the pattern of the field before).
    static std::vector<RoundRecord> ReadEvents(const std::string& scene, const std::string& pilot, int seed,
                                               const std::string& text);

private:
    std::string m_binary;
    std::string m_scratch;
    int m_timeoutSeconds;
};

} // namespace Playtest
