/*
 * Waits for the game to end, settles the reward in that one frame and keeps the outcome in
 * members. Line() only formats those stored values, so it changes nothing and stays empty until a
 * star is given.
 */
#include "game/rewards/RoundReward.h"

#include "game/hud/HudText.h"
#include "game/rewards/MowerColours.h"
#include "game/round/GameManager.h"
#include "game/round/RankingManager.h"

using namespace Platform;

namespace Pellora
{

void RoundReward::Describe(TypeBuilder<RoundReward>&)
{
}

void RoundReward::Start()
{
    m_game = GameManager::Instance();
}

void RoundReward::Update()
{
    const GameManager* game = m_game.Get();
    if (m_done || !game || !game->IsGameEnd())
        return;
    // Set before the checks below, so a round that fails them in this frame is not looked at
    // again.
    m_done = true;
    const RankingManager* ranking = RankingManager::Instance();
    if (!game->IsRankingFixed() || !ranking || !ranking->IsPlayerWin())
        return;
    m_given = true;
    m_unlocked = MowerColours::AddStar();
    m_stars = MowerColours::Stars();
    if (m_unlocked >= 0)
        MowerColours::Choose(m_unlocked);
}

std::string RoundReward::Line() const
{
    if (!m_given)
        return {};
    std::string line = HudText::Format(HudText::Localised("RESULT_STAR", "\u2605 +1 (you have {0})"), m_stars);
    if (m_unlocked >= 0)
        line += "\n" + HudText::Format(HudText::Localised("RESULT_UNLOCK", "New colour: {0}!"),
                                       {MowerColours::Name(m_unlocked)});
    return line;
}

} // namespace Pellora
