#pragma once
#include "platform/core/data/ComponentRegistry.h"

#include <cstdint>
#include <string>

namespace Platform::UI
{
class Button;
}

namespace Pellora
{

class BreakObjectManager;
class GameManager;

/// Directs the rounds of a headless run, and of a windowed one given --games N:
/// presses the ranking screen's reload control a moment after the ranking
/// shows, as a player would, and after the last of --games N rounds quits
/// through the normal quit path (so the save store writes; a browser page then
/// stays on the ranking). With --summary it prints a readable result per round;
/// main prints ClosingLine at the end of the session.
///
/// m_startsGame: while the scene has no countdown to call GameStart, this
/// director starts the game m_startDelay seconds after the field is ready.
/// Turn it off in the scene data once a countdown starts the game.
class RoundDirector : public Platform::Component
{
public:
    /// Before the first frame: takes the game flow controller and the field builder (off without them).
    void Start() override;
    /// Every frame: starts the game (if told to), notes the end, reloads or quits.
    void Update() override;

    /// Rounds finished in this process, over all scene loads.
    static int32_t RoundsFinished();
    /// The summary's last line: rounds played and won, and the level the next round
    /// plays as the screen counts it (once a field was built).
    static std::string ClosingLine();
    /// Forgets the rounds (tests that run several sessions in one process).
    static void ResetRounds();

    bool StartsGame() const { return m_startsGame; }
    void SetStartsGame(bool startsGame) { m_startsGame = startsGame; }

    static void Describe(Platform::TypeBuilder<RoundDirector>& t);

private:
    void PrintSummary() const;
    void FinishRound();

    bool m_startsGame = true;
    float m_startDelay = 1.0f;
    float m_reloadDelay = 2.0f;
    Platform::Handle<Platform::UI::Button> m_reloadButton;

    Platform::Handle<GameManager> m_game;
    Platform::Handle<BreakObjectManager> m_field;

    float m_readyTime = -1.0f;
    float m_endTime = -1.0f;
    bool m_acted = false;
};

} // namespace Pellora
