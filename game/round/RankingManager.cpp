/*
 * Shows a finished game's result on a panel whose bars, colours and effect objects come from scene
 * data. The caller fills m_nowGameRanking, best first, then calls SetRankingBar, OnObj and
 * PlayClearEffect. Nothing is sorted here: the position in the ranking is the place shown.
 * SetRankingBar also sets m_isPlayerWin, which PlayClearEffect reads, so the bars must be filled
 * before the effect is scheduled.
 */
#include "game/round/RankingManager.h"

#include "game/hud/HudText.h"
#include "game/hud/ReadableInk.h"
#include "platform/core/objects/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>

using namespace Platform;

namespace Pellora
{

void RankingManager::RankData::Describe(TypeBuilder<RankData>& t)
{
    t.Field("id", &RankData::id);
    t.Field("score", &RankData::score);
}

void RankingManager::RankBarObj::Describe(TypeBuilder<RankBarObj>& t)
{
    t.Field("image", &RankBarObj::image);
    t.Field("rank", &RankBarObj::rank);
    t.Field("name", &RankBarObj::name);
    t.Field("score", &RankBarObj::score);
}

void RankingManager::Describe(TypeBuilder<RankingManager>& t)
{
    t.Field("m_obj", &RankingManager::m_obj);
    t.Field("m_nowGameRanking", &RankingManager::m_nowGameRanking).DontChange();
    t.Field("m_worldRanking", &RankingManager::m_worldRanking).DontChange();
    t.Field("m_charaColor", &RankingManager::m_charaColor);
    t.Field("m_rankBarObjs", &RankingManager::m_rankBarObjs);
    t.Field("m_clearEffect", &RankingManager::m_clearEffect);
    t.Field("m_winObj", &RankingManager::m_winObj);
    // PlayClearEffect schedules this method by its name, so the text here and in its Invoke call
    // must stay the same.
    t.Invokable("VictoryEffect", &RankingManager::VictoryEffect);
}

void RankingManager::Start()
{
    if (GameObject* panel = m_obj.Get())
        panel->SetActive(false);
}

void RankingManager::SetRankingBar()
{
    for (size_t k = 0; k < m_rankBarObjs.size(); ++k)
    {
        const RankBarObj& bar = m_rankBarObjs[k];
        // A bar without an entry (more bars than mowers) is hidden rather than left with stale text.
        if (k >= m_nowGameRanking.size())
        {
            if (UI::Image* image = bar.image.Get())
                image->GetGameObject().SetActive(false);
            continue;
        }
        const RankData& e = m_nowGameRanking[k];
        if (UI::Text* rank = bar.rank.Get())
            rank->SetText("#" + std::to_string(k + 1));
        // Noted only while the first bar is filled, so a win needs at least one bar as well as the
        // player's entry on top.
        if (e.id == 0 && k == 0)
            m_isPlayerWin = true;
        if (UI::Text* name = bar.name.Get())
            name->SetText(HudText::MowerName(e.id));
        if (UI::Text* score = bar.score.Get())
            score->SetText(std::to_string(e.score));
        // The colour follows the mower, not the place; a missing colour leaves the bar's own.
        UI::Image* image = bar.image.Get();
        // Mower 2 in first place takes colour 2, not colour 0.
        if (image && e.id >= 0 && static_cast<size_t>(e.id) < m_charaColor.size())
            image->SetColor(m_charaColor[static_cast<size_t>(e.id)]);
        if (image)
        {
            // Read back after the colour is set, so the ink also suits a bar that kept its own
            // colour. Each text keeps its own alpha.
            const Rgba ink = TextColorOn(image->Color());
            for (const auto* part : {&bar.rank, &bar.name, &bar.score})
                if (UI::Text* text = part->Get())
                    text->SetColor({ink.r, ink.g, ink.b, text->Color().a});
        }
    }
}

Rgba RankingManager::TextColorOn(Rgba bar)
{
    return ReadableInk::InkOn(bar);
}

void RankingManager::SetCharaColor(int num, Rgba color)
{
    // A number outside the list is ignored; the list never grows here, so scene data decides how
    // many mowers have a colour.
    if (num >= 0 && static_cast<size_t>(num) < m_charaColor.size())
        m_charaColor[static_cast<size_t>(num)] = color;
}

void RankingManager::OnObj()
{
    if (GameObject* panel = m_obj.Get())
        panel->SetActive(true);
}

void RankingManager::PlayClearEffect()
{
    // Without a win nothing is scheduled, and the effect and win objects are left as they are.
    if (m_isPlayerWin)
        Invoke("VictoryEffect", VICTORY_DELAY);
}

void RankingManager::VictoryEffect()
{
    if (GameObject* effect = m_clearEffect.Get())
        effect->SetActive(true);
    for (const auto& handle : m_winObj)
        if (GameObject* o = handle.Get())
            o->SetActive(true);
}

} // namespace Pellora
