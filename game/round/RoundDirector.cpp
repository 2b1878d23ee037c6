/*
 * Drives a round from the ready field to the reload or quit, and keeps the session's figures.
 * Update moves through the phases by time stamps: m_readyTime, then m_endTime, then m_acted, none
 * of which is ever set back, so each round needs a fresh component. The counters that must outlast
 * a scene load are therefore file-level variables. FinishRound updates them before Update compares
 * the number of finished rounds with the limit.
 */
#include "game/round/RoundDirector.h"

#include "app/services/Utils.h"
#include "game/field/BreakObjectManager.h"
#include "game/hud/HudText.h"
#include "game/round/GameManager.h"
#include "game/round/RankingManager.h"
#include "game/round/RoundOptions.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/Log.h"
#include "platform/core/runtime/StandardStreams.h"
#include "platform/core/time/Time.h"
#include "platform/ui/Button.h"

#include <cstdio>
#include <string>

using namespace Platform;

namespace Pellora
{

namespace
{
int32_t s_roundsFinished = 0;
int32_t s_roundsWon = 0;
int32_t s_levelReached = -1; ///< the stored level the next round plays; -1 before any field
} // namespace

void RoundDirector::Describe(TypeBuilder<RoundDirector>& t)
{
    t.Field("m_startsGame", &RoundDirector::m_startsGame);
    t.Field("m_startDelay", &RoundDirector::m_startDelay);
    t.Field("m_reloadDelay", &RoundDirector::m_reloadDelay);
    t.Field("m_reloadButton", &RoundDirector::m_reloadButton);
}

int32_t RoundDirector::RoundsFinished()
{
    return s_roundsFinished;
}

void RoundDirector::ResetRounds()
{
    s_roundsFinished = 0;
    s_roundsWon = 0;
    s_levelReached = -1;
}

std::string RoundDirector::ClosingLine()
{
    // After one finished round that was not won, and with no level noted, the line reads "1 round
    // played, 0 won."
    std::string line = std::to_string(s_roundsFinished) + (s_roundsFinished == 1 ? " round" : " rounds") +
                       " played, " + std::to_string(s_roundsWon) + " won";
    if (s_levelReached >= 0)
        line += ", level " + std::to_string(HudText::LevelOnScreen(s_levelReached)) + " reached";
    return line + ".\n";
}

void RoundDirector::Start()
{
    m_game = GameManager::Instance();
    m_field = BreakObjectManager::Instance();
    if (!m_game || !m_field)
    {
        Log::Error("RoundDirector on '" + Name() +
                   "': needs a GameManager and a BreakObjectManager in the scene");
        // Update does nothing useful without both objects, so the component switches itself off.
        SetEnabled(false);
    }
}

void RoundDirector::Update()
{
    GameManager* game = m_game.Get();
    BreakObjectManager* field = m_field.Get();
    if (!game || !field)
        return;
    const float now = Time::GameTime();

    // A negative m_readyTime means the field has not been ready yet. The stamp is taken once, so
    // the start delay counts from the first ready frame.
    if (m_readyTime < 0.0f && field->IsReady())
    {
        m_readyTime = now;
        s_levelReached = field->Level();
    }
    // The two state checks keep GameStart from being called on a game that is already running or
    // has ended, whoever started it.
    if (m_startsGame && m_readyTime >= 0.0f && !game->IsGamePlay() && !game->IsGameEnd() &&
        now - m_readyTime >= m_startDelay)
        game->GameStart();

    if (!game->IsGameEnd())
        return;
    // FinishRound sets m_endTime, so it runs once per component. It has to come before the delay
    // test below, which measures from that stamp.
    if (m_endTime < 0.0f)
        FinishRound();
    // A player presses the ranking's control; a headless run, or one told how
    // many rounds to play (--games N, also in a window or a browser page), is directed.
    const bool directed = Application::IsHeadless() || RoundOptions::Current().games > 0;
    // With an end at 30 s and a delay of 2 s, a directed run acts in the first frame at or after
    // 32 s.
    if (m_acted || !directed || now - m_endTime < m_reloadDelay)
        return;
    // Set before acting, so that later frames before the quit or reload takes effect do not ask
    // for it again.
    m_acted = true;

    const int32_t games = RoundOptions::Current().games;
    // The round just ended is already counted, so with a limit of 3 the third ranking leads to the
    // quit and the first two to a reload.
    if (games > 0 && s_roundsFinished >= games)
    {
        Application::Quit();
        return;
    }
    UI::Button* button = m_reloadButton.Get();
    // Press is tried first, so the reload takes the same route as a player's; the direct call
    // keeps a directed run from stopping at the ranking.
    if (!button || !button->Press())
    {
        Log::Warning("RoundDirector: the ranking screen's reload control is missing or not interactable; "
                     "reloading directly");
        game->GameReload();
    }
}

void RoundDirector::FinishRound()
{
    m_endTime = Time::GameTime();
    ++s_roundsFinished;
    const RankingManager* ranking = RankingManager::Instance();
    // Number 0 is the player, so a round counts as won when that entry leads the ranking. Without
    // a ranking, the round counts as played but not won.
    if (ranking && !ranking->NowGameRanking().empty() && ranking->NowGameRanking().front().id == 0)
        ++s_roundsWon;
    // Replaces the level noted when the field became ready with the one after it, since
    // ClosingLine names the level the next round plays.
    if (const BreakObjectManager* field = m_field.Get())
        s_levelReached = MirvoLib::Utils::IncrementSaturated(field->Level());
    if (RoundOptions::Current().summary)
        PrintSummary();
}

void RoundDirector::PrintSummary() const
{
    const GameManager* game = m_game.Get();
    const BreakObjectManager* field = m_field.Get();
    const RankingManager* ranking = RankingManager::Instance();
    if (!game || !field)
        return;
    // A negative start time means the game never started, and the length is then printed as 0.
    const float length = game->GameStartTime() >= 0.0f ? m_endTime - game->GameStartTime() : 0.0f;
    // Levels and names as the screen shows them; the event log's code of a rival beside its name.
    char line[160];
    std::snprintf(line, sizeof line, "Round %d: level %d (pattern %d), %d grass tiles, %.1f s\n",
                  s_roundsFinished, HudText::LevelOnScreen(field->Level()), field->PatternIndex(),
                  field->MaxCount(), static_cast<double>(length));
    std::string text = line;
    if (ranking)
    {
        int place = 1;
        // Places are numbered by position alone, so equal scores still get different places.
        for (const RankingManager::RankData& e : ranking->NowGameRanking())
        {
            std::string name = HudText::MowerName(e.id);
            if (const std::string code = HudText::MowerCode(e.id); code != name)
                name += " (" + code + ")";
            // The buffer can be reused for each entry because text already holds a copy of the
            // previous line.
            std::snprintf(line, sizeof line, "  #%d %-12s %6d\n", place++, name.c_str(), e.score);
            text += line;
        }
    }
    StandardStreams::WriteOut(text);
}

} // namespace Pellora
